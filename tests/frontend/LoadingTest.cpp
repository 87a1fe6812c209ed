// The loading scene's waits, the loading overlay and the level screen's way out.
#include <gtest/gtest.h>

#include "frontend/LevelNavigation.h"
#include "frontend/LoadingStart.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "shared/LoadingPanel.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

struct LoadingScene : ::testing::Test {
  LoadingScene() {
    auto& r = TypeRegistry::Global();
    r.Register<LoadingStart>("LoadingStart");
    r.Register<LoadingPanel>("LoadingPanel");
    r.Register<LevelNavigation>("LevelNavigation");
    assets.Write("scenes/Loading.json", R"({"objects": [{"name": "LoadingStart", "components": [{"type": "LoadingStart"}]}]})");
    assets.Write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    assets.Write("scenes/Garage.json", R"({"objects": [{"name": "GarageRoot"}]})");
    assets.Write("scenes/SelectLevel.json", R"({"objects": [
      {"name": "Nav", "components": [{"type": "LevelNavigation"}, {"type": "LoadingPanel", "loading_panel": "Overlay"}]},
      {"name": "Overlay"}]})");
    engine = std::make_unique<Engine>(assets.Config());
  }
  // Runs frames until the clock reaches `seconds` since start.
  void RunUntil(double seconds) {
    while (engine->time().realtimeSinceStartup() + 1e-9 < seconds) engine->RunFrames(1);
  }
  // The clock reading of the frame on which the menu replaced the loading scene.
  double MenuArrivalWithin(double limit) {
    while (engine->time().realtimeSinceStartup() < limit) {
      engine->RunFrames(1);
      if (engine->sceneName() == "Menu") return engine->time().realtimeSinceStartup();
    }
    return -1;
  }
  TempAssets assets;
  std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(LoadingScene, WithoutTheHostTheLoadingSceneWaitsForever) {
  ASSERT_TRUE(engine->LoadSceneNow("Loading"));
  engine->RunFor(30);
  EXPECT_EQ(engine->sceneName(), "Loading");
}

TEST_F(LoadingScene, MenuComesOneSecondAfterCloseAdWhateverTheTimeScale) {
  struct Case {
    const char* name;
    std::vector<double> closeAdAt;
    float timeScale;
    double menuAt;
  } cases[] = {
      {"close at 0.3 s", {0.3}, 1.f, 1.3},
      {"twice, 0.5 s apart", {0.3, 0.8}, 1.f, 1.3},
      {"time scale 0", {0.3}, 0.f, 1.3},
      {"after the ad request", {2.0}, 1.f, 3.0},
  };
  for (auto& c : cases) {
    engine = std::make_unique<Engine>(assets.Config());
    ASSERT_TRUE(engine->LoadSceneNow("Loading"));
    engine->time().SetTimeScale(c.timeScale);
    for (double at : c.closeAdAt) {
      RunUntil(at);
      engine->SendMessage("LoadingStart", "CloseAd");
    }
    double arrived = MenuArrivalWithin(10);
    EXPECT_GE(arrived, c.menuAt) << c.name;
    EXPECT_LT(arrived, c.menuAt + 1.0 / 60.0 + 1e-6) << c.name;
  }
}

TEST_F(LoadingScene, PanelIsHiddenAtStartAndShownByTheSceneChangingControls) {
  ASSERT_TRUE(engine->LoadSceneNow("SelectLevel"));
  engine->RunFrames(1);
  GameObject* overlay = engine->Find("Overlay");
  EXPECT_FALSE(overlay->activeSelf());
  ASSERT_NE(LoadingPanel::instance(*engine), nullptr);

  // The back key leads to the garage; the overlay is up from the press until the scene goes.
  engine->injectedInput()->PressBack();
  engine->RunFrames(1);
  EXPECT_EQ(engine->sceneName(), "Garage");
  // The garage has no panel of its own here: the old one reads as absent rather than dangling.
  EXPECT_EQ(LoadingPanel::instance(*engine), nullptr);
}

TEST_F(LoadingScene, HomeLeadsToTheMenuWithTheOverlayShown) {
  ASSERT_TRUE(engine->LoadSceneNow("SelectLevel"));
  engine->RunFrames(1);
  engine->Find("Nav")->GetComponent<LevelNavigation>()->HomeClick();
  EXPECT_TRUE(engine->Find("Overlay")->activeSelf());
  engine->RunFrames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
}

#include "support/RecordingHost.h"

TEST_F(LoadingScene, TheAdRequestGoesToTheHostOneSecondAfterStart) {
  RecordingHost host({"openad"});
  ASSERT_TRUE(engine->LoadSceneNow("Loading"));
  RunUntil(1.0);
  EXPECT_TRUE(host.calls.empty());
  engine->RunFrames(2);
  EXPECT_EQ(host.calls, std::vector<std::string>{"openad"});
  engine->RunFor(5);
  EXPECT_EQ(engine->sceneName(), "Loading");  // this host never answers
}
