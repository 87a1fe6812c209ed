// Two games in one process: each engine has its own systems, scene, registered instances, UI,
// audio pause and profile, so a tap that pauses one leaves the other driving, coins earned in one
// are not in the other, and one going away leaves the other whole.
#include <gtest/gtest.h>

#include <optional>

#include "SceneHarness.h"
#include "level/GameUI.h"
#include "level/VehicleSelection.h"
#include "profile/CoinsController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

using namespace hw;
using namespace hw::test;

TEST(TwoEngines, RunSideBySideWithoutSharingState) {
  MemoryProfileStore storeA, storeB;
  for (MemoryProfileStore* store : {&storeA, &storeB}) {
    store->SetInt("firstrun", 1);
    store->SetInt("tutorial_0", 1);
  }
  std::optional<Engine> a(std::in_place, ShippedAssets());
  Engine b(ShippedAssets());
  UseProfileStore(*a, storeA);
  UseProfileStore(b, storeB);
  EngineSystems systemsA(*a), systemsB(b);
  ASSERT_TRUE(a->LoadSceneNow("Scene"));
  ASSERT_TRUE(b.LoadSceneNow("Scene"));
  auto both = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      a->RunFrames(1);
      b.RunFrames(1);
    }
  };
  both(5);

  GameUI* hudA = GameUI::instance(*a);
  GameUI* hudB = GameUI::instance(b);
  ASSERT_NE(hudA, nullptr);
  ASSERT_NE(hudB, nullptr);
  EXPECT_NE(hudA, hudB);
  EXPECT_EQ(a->Find(hudA->gameObject()->Path()), hudA->gameObject());
  EXPECT_EQ(b.Find(hudB->gameObject()->Path()), hudB->gameObject());
  EXPECT_NE(VehicleSelection::instance(*a), VehicleSelection::instance(b));
  EXPECT_EQ(a->services().Find<PhysicsWorld>(), &systemsA.physics);
  EXPECT_EQ(b.services().Find<PhysicsWorld>(), &systemsB.physics);
  EXPECT_EQ(a->services().Find<UiSystem>(), &systemsA.ui);
  EXPECT_EQ(b.services().Find<UiSystem>(), &systemsB.ui);

  // A tap on the first game's pause button pauses that game alone.
  UiRect pause;
  ASSERT_TRUE(systemsA.ui.RectOf(*a->Find("HUD/PauseButton"), pause));
  a->injectedInput()->SetPointer(pause.center(), true);
  both(1);
  a->injectedInput()->SetPointer(pause.center(), false);
  both(1);
  EXPECT_TRUE(a->Find("HUD/PauseDialog")->activeSelf());
  EXPECT_FALSE(b.Find("HUD/PauseDialog")->activeSelf());
  EXPECT_TRUE(AudioListener::pause(*a));
  EXPECT_FALSE(AudioListener::pause(b));
  EXPECT_LT(a->time().timeScale(), 1.f);
  EXPECT_EQ(b.time().timeScale(), 1.f);

  // Coins earned in the first game are that player's alone.
  CoinsController* coinsA = a->FindObjectOfType<CoinsController>();
  CoinsController* coinsB = b.FindObjectOfType<CoinsController>();
  ASSERT_NE(coinsA, nullptr);
  ASSERT_NE(coinsB, nullptr);
  coinsA->AddCoins(120);
  EXPECT_EQ(coinsA->GetCurrentCoins(), 120);
  EXPECT_EQ(coinsB->GetCurrentCoins(), 0);
  EXPECT_EQ(storeA.GetInt("coins", -1), 120);
  EXPECT_EQ(storeB.GetInt("coins", -1), -1);

  // The first one goes; the second goes on with everything it had.
  const size_t canvases = b.services().Get<Canvases>().enabled.size();
  a.reset();
  b.RunFrames(10);
  EXPECT_EQ(GameUI::instance(b), hudB);
  EXPECT_EQ(b.services().Find<PhysicsWorld>(), &systemsB.physics);
  EXPECT_EQ(b.services().Get<Canvases>().enabled.size(), canvases);
  UiRect pauseB;
  EXPECT_TRUE(systemsB.ui.RectOf(*b.Find("HUD/PauseButton"), pauseB));
  EXPECT_EQ(&ProfileStoreOf(b), &storeB);
  coinsB->AddCoins(30);
  EXPECT_EQ(storeB.GetInt("coins", -1), 30);
  EXPECT_EQ(storeA.GetInt("coins", -1), 120);
}
