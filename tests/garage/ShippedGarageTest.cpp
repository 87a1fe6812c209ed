// The shipped garage scene, driven through its own buttons: taps go through the UI system exactly
// as the player's do.
#include <gtest/gtest.h>

#include "garage/GarageFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "profile/VehicleSettings.h"

using namespace hw;
using namespace hw::test;

namespace {

using Strings = std::vector<std::string>;

// Replaces the small built scene with the real assets but keeps the store, the host recorder and
// the controller pointers of the base fixture.
struct ShippedGarage : GarageFixture {
  void SetUp() override {
    EngineConfig config;
    config.assetsRoot = std::string(HAULWAY_SOURCE_DIR) + "/assets";
    // The engine made by the base constructor looks in the temporary assets, so it is replaced.
    // The store was attached to that engine and has to be attached again.
    engine = std::make_unique<Engine>(config);
    UseProfileStore(*engine, store);
    ui = std::make_unique<UiSystem>(*engine, nullptr);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Garage", &error)) << error;
    engine->RunFrames(1);
    Bind();
  }
  void TearDown() override {
    engine->LoadSceneNow("Menu");  // the scene goes before the UI system does
    ui.reset();
  }
  // A press and release in the middle of a UI object.
  void Tap(const std::string& path) {
    // The rectangle is looked up at each tap, so the tap lands where the object is now, and an
    // object that is not shown fails here.
    UiRect r;
    ASSERT_TRUE(ui->RectOf(*engine->Find(path), r)) << path << " is not shown";
    // Corners (100, 40) and (300, 80) give the point (200, 60).
    const Vec2 p = (r.min + r.max) * 0.5f;
    engine->injectedInput()->SetPointer(p, true);
    // The press needs a frame of its own. If the release were set straight away, the UI would not
    // see the pointer go down.
    engine->RunFrames(1);
    engine->injectedInput()->SetPointer(p, false);
    engine->RunFrames(1);
  }
  // Hides the base version, which looks under DialogCanvas. In this scene the dialogs sit under
  // Dialogs, next to a Shade object that is not one of them.
  std::vector<std::string> OpenDialogs() const {
    Strings open;
    for (auto& d : engine->Find("Dialogs")->children())
      if (d->ActiveInHierarchy() && d->name != "Shade") open.push_back(d->name);
    return open;
  }
  std::unique_ptr<UiSystem> ui;
};

}  // namespace

TEST_F(ShippedGarage, FiveTrucksWithTheirOwnStatsAndRisingPrices) {
  ASSERT_EQ(garage->vehicleCount(), 5);
  // Checked first because the loops below index the list up to 4.
  ASSERT_GE(garage->prices.size(), 5u);
  for (int i = 1; i < 5; ++i) EXPECT_GT(garage->prices[i], garage->prices[i - 1]);
  for (int i = 0; i < 5; ++i) {
    auto* s = garage->vehicles[i]->GetComponent<VehicleSettings>();
    ASSERT_NE(s, nullptr) << i;
    // Opening the garage must have saved the stat. The fallback of -1 makes a missing key fail.
    EXPECT_EQ(store.GetFloat("vehicle_" + std::to_string(i) + "_speed", -1), s->speed);
    // Compares each truck with the earlier ones, so the five trucks give ten pairs, each looked at
    // once.
    for (int j = 0; j < i; ++j) {
      auto* o = garage->vehicles[j]->GetComponent<VehicleSettings>();
      // Two trucks may share one or two stats; only a match in all three fails.
      EXPECT_FALSE(o->speed == s->speed && o->acceleration == s->acceleration && o->brakes == s->brakes) << j << " " << i;
    }
    // Every starting stat is below its ceiling, so each truck has upgrades to buy.
    EXPECT_LT(s->speed, garage->speed_slider->maxValue);
    EXPECT_LT(s->acceleration, garage->acceleration_slider->maxValue);
    EXPECT_LT(s->brakes, garage->brakes_slider->maxValue);
  }
  EXPECT_FALSE(garage->speed_slider->interactable);
  // Compares the whole list, so a second call or any other host call on opening would fail as
  // well.
  EXPECT_EQ(host.calls, Strings{"garageopened"});
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_FALSE(engine->Find("LoadingOverlay")->activeSelf());
  EXPECT_FALSE(engine->Find("GarageUI/FreeCoins")->activeSelf());
}

TEST_F(ShippedGarage, EveryDialogHasAConfirmAndACloseControl) {
  for (auto& d : engine->Find("Dialogs")->children()) {
    if (d->name == "Shade") continue;
    for (const char* control : {"Confirm", "Close"}) {
      GameObject* c = d->Find(control);
      ASSERT_NE(c, nullptr) << d->name << "/" << control;
      auto* b = c->GetComponent<Button>();
      ASSERT_NE(b, nullptr) << d->name << "/" << control;
      // Exactly one binding, so that a tap does one thing. It also guards the index on the next
      // line.
      ASSERT_EQ(b->onClick.bindings.size(), 1u);
      // A binding whose target was not found in the scene fails here.
      EXPECT_TRUE(b->onClick.bindings[0].target) << d->name << "/" << control;
    }
  }
}

TEST_F(ShippedGarage, ThePlayersRoadByTapsUpgradeBrowseBuyPlay) {
  SetCoins(2000);
  Tap("GarageUI/Stats/SpeedRow/Upgrade");
  EXPECT_EQ(OpenDialogs(), Strings{"UpgradeSpeed"});
  EXPECT_EQ(TextOf("Dialogs/UpgradeSpeed/Price"), "Price: \u2605 150") << "the confirmation states what it charges";
  Tap("Dialogs/UpgradeSpeed/Confirm");
  EXPECT_TRUE(OpenDialogs().empty());
  // 2000 - 150 = 1850.
  EXPECT_EQ(Coins(), 1850);
  EXPECT_EQ(TextOf("GarageUI/CoinBar/Coins"), "1850");
  // The next step costs 50 more than the 150 just paid.
  EXPECT_EQ(TextOf("GarageUI/Stats/SpeedRow/Price"), "200");

  Tap("GarageUI/ArrowRight");
  EXPECT_EQ(garage->active, 1);
  EXPECT_TRUE(Active("GarageUI/Locked"));
  Tap("GarageUI/Play");
  EXPECT_EQ(engine->sceneName(), "Garage") << "Play on a locked truck does nothing";
  Tap("GarageUI/BuyButton");
  EXPECT_EQ(OpenDialogs(), Strings{"BuyVehicle"});
  EXPECT_EQ(TextOf("Dialogs/BuyVehicle/Price"), "Price: \u2605 1200");
  Tap("Dialogs/BuyVehicle/Close");
  EXPECT_TRUE(OpenDialogs().empty());
  // Closing the dialog must not charge anything.
  EXPECT_EQ(Coins(), 1850);
  Tap("GarageUI/BuyButton");
  Tap("Dialogs/BuyVehicle/Confirm");
  // 1850 - 1200 = 650.
  EXPECT_EQ(Coins(), 650);
  EXPECT_FALSE(Active("GarageUI/Locked"));
  EXPECT_FALSE(Active("GarageUI/BuyButton"));

  Tap("GarageUI/ArrowRight");
  Tap("GarageUI/BuyButton");
  // Prices rise from truck to truck, so the third costs more than 1200 and the 650 left cannot pay
  // for it.
  EXPECT_EQ(OpenDialogs(), Strings{"NotEnoughCoins"});
  Tap("Dialogs/NotEnoughCoins/Confirm");
  Tap("GarageUI/ArrowLeft");
  EXPECT_EQ(garage->active, 1);
}

TEST_F(ShippedGarage, DraggingTheFloorTurnsTheTruckAndItCoastsAfterwards) {
  GameObject* truck = garage->CurrentVehicle();
  const Quat start = truck->transform().rotation();
  UiRect r;
  ASSERT_TRUE(ui->RectOf(*engine->Find("GarageUI/TouchArea"), r));
  Vec2 p(r.max.x * 0.78f, r.max.y * 0.62f);  // clear of every button
  auto* in = engine->injectedInput();
  in->SetPointer(p, true);
  // The press gets a frame before the pointer moves, so the drag is measured from this point.
  engine->RunFrames(1);
  // Ten moves of 20 pixels make 200 pixels in all, each read as 2 units on the axis.
  for (int i = 0; i < 10; ++i) {
    p.x -= 20.f;  // "Mouse X" reads a tenth of the pixels moved
    in->SetPointer(p, true);
    engine->RunFrames(1);
  }
  const Quat dragged = truck->transform().rotation();
  // The rotation from start to now, as an angle. It tells how far the truck turned, not which way.
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(start) * dragged)), 20.f);
  in->SetPointer(p, false);
  // The pointer is up during these frames, so any further turning comes from the truck's own
  // momentum.
  engine->RunFrames(30);
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(dragged) * truck->transform().rotation())), 10.f);
}
