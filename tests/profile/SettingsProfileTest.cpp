#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "profile/SettingsProfile.h"

namespace hw {
namespace {

class SettingsProfileTest : public ::testing::Test {
 protected:
  MemoryProfileStore store;
  Engine engine;
  ProfileStore& useStore = UseProfileStore(engine, store);
};

TEST_F(SettingsProfileTest, TheSteeringSchemeIsStoredUnderControls) {
  EXPECT_EQ(SettingsProfile::GetControls(engine), 0);
  SettingsProfile::SaveControls(engine, 2);
  EXPECT_EQ(store.GetInt("controls", -1), 2);
  EXPECT_EQ(SettingsProfile::GetControls(engine), 2);
  SettingsProfile::SetDefaultSettings(engine);
  EXPECT_EQ(SettingsProfile::GetControls(engine), 1);
}

// A scheme picked in the menu before the garage was ever opened goes back to 1 at the next start
// of a scene with the settings, as long as the profile is new.
TEST_F(SettingsProfileTest, ANewProfileGetsSchemeOneAtEverySceneStart) {
  EXPECT_TRUE(SettingsProfile::ApplyNewProfileDefaults(engine));
  EXPECT_EQ(SettingsProfile::GetControls(engine), 1);
  SettingsProfile::SaveControls(engine, 0);
  EXPECT_TRUE(SettingsProfile::ApplyNewProfileDefaults(engine));
  EXPECT_EQ(SettingsProfile::GetControls(engine), 1);
  EXPECT_EQ(store.GetInt("firstrun", -1), -1);  // never written here

  store.SetInt("firstrun", 1);
  SettingsProfile::SaveControls(engine, 0);
  EXPECT_FALSE(SettingsProfile::ApplyNewProfileDefaults(engine));
  EXPECT_EQ(SettingsProfile::GetControls(engine), 0);
}

}  // namespace
}  // namespace hw
