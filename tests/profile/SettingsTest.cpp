// The Settings component: a new profile's steering default when its scene starts, in place before
// any other component of that scene reads the scheme in its own Start.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "profile/Settings.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

// Reads the scheme when it starts, as the level's vehicle setup does.
struct SchemeReader : Component {
  Ref<Settings> settings;
  int seen = -1;
  void Start() override { seen = settings ? settings->GetControls() : -2; }
  static void Describe(TypeBuilder& t) { t.Field("Settings", &SchemeReader::settings); }
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    TypeRegistry::Global().Register<Settings>("Settings");
    TypeRegistry::Global().Register<SchemeReader>("SchemeReader");
    // The reader comes first in the file: only the execution order puts Settings ahead of it.
    assets.Write("scenes/Level.json", R"({"objects": [
      {"name": "Reader", "components": [{"type": "SchemeReader", "Settings": "Settings"}]},
      {"name": "Settings", "components": [{"type": "Settings"}]}]})");
  }
  int StartAndRead() {
    Engine engine(assets.Config());
    UseProfileStore(engine, store);
    EXPECT_TRUE(engine.LoadSceneNow("Level"));
    engine.RunFrames(1);
    return engine.Find("Reader")->GetComponent<SchemeReader>()->seen;
  }

  MemoryProfileStore store;
  TempAssets assets;
};

}  // namespace

TEST_F(SettingsTest, NewProfileReadsSchemeOneFromTheStart) {
  store.SetInt("controls", 2);
  EXPECT_EQ(StartAndRead(), 1);
  EXPECT_EQ(store.GetInt("controls", -1), 1);
  EXPECT_EQ(store.GetInt("firstrun", -1), -1);
}

TEST_F(SettingsTest, AfterTheFirstGarageVisitTheStoredSchemeStays) {
  store.SetInt("firstrun", 1);
  store.SetInt("controls", 7);  // stored as given; the vehicle setup treats it as the wheel
  EXPECT_EQ(StartAndRead(), 7);
}
