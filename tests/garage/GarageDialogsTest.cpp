// Purchases, the dialogs and the ways out of the garage.
#include <gtest/gtest.h>

#include "garage/GarageFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

using GarageDialogs = GarageFixture;
using Strings = std::vector<std::string>;

// One upgrade as a table row: click asks for the upgrade and confirm pays for it, so a test can
// run the same steps on each stat. stat labels failures and also picks out the acceleration row,
// the one that sets an extra flag.
struct UpgradeCase {
  const char* stat;
  void (*click)(DialogController&);
  void (*confirm)(DialogController&);
  const char* dialog;
  const char* statKey;
  const char* priceKey;
  const char* priceText;
  float before, after;
};

// before is what Vehicle0 starts with and after is one step more: 120 + 10, 400 + 80, 1000 + 250.
// A change to the steps or stats in GarageSceneJson has to be made here as well.
const UpgradeCase kUpgrades[] = {
    {"speed", [](DialogController& d) { d.UpgradeSpeedClick(); },
     [](DialogController& d) { d.BuySpeedClick(); }, "Speed", "vehicle_0_speed", "vehicle_0_speed_price",
     "UI/SpeedPrice", 120.f, 130.f},
    {"acceleration", [](DialogController& d) { d.UpgradeAccelerationClick(); },
     [](DialogController& d) { d.BuyAccelerationClick(); }, "Acceleration", "vehicle_0_acceleration",
     "vehicle_0_acceleration_price", "UI/AccelerationPrice", 400.f, 480.f},
    {"brakes", [](DialogController& d) { d.UpgradeBrakesClick(); },
     [](DialogController& d) { d.BuyBrakesClick(); }, "Brakes", "vehicle_0_brakes", "vehicle_0_brakes_price",
     "UI/BrakesPrice", 1000.f, 1250.f},
};

}  // namespace

TEST_F(GarageDialogs, TheGarageOpensWithNoDialog) {
  OpenGarage();
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_FALSE(Active("DialogCanvas"));
  EXPECT_FALSE(dialogs->dialog_showing);
}

// The price is 100 and so is the balance, which pins the comparison as "enough when equal". The
// next price is 100 + 50 = 150, both stored and on screen.
TEST_F(GarageDialogs, ABalanceEqualToThePriceBuysTheUpgradeAndLeavesZero) {
  for (const UpgradeCase& u : kUpgrades) {
    // With firstrun at 0 the next load writes the defaults again, so each row starts from the
    // scene's stats and a price of 100.
    store.SetInt("firstrun", 0);
    OpenGarage();
    SetCoins(100);
    u.click(*dialogs);
    EXPECT_EQ(OpenDialogs(), Strings{u.dialog}) << u.stat;
    EXPECT_TRUE(dialogs->dialog_showing);
    u.confirm(*dialogs);
    EXPECT_EQ(Coins(), 0) << u.stat;
    EXPECT_EQ(store.GetFloat(u.statKey, 0), u.after) << u.stat;
    EXPECT_EQ(store.GetInt(u.priceKey, 0), 150) << u.stat;
    EXPECT_EQ(TextOf(u.priceText), "150") << u.stat;
    EXPECT_EQ(TextOf("UI/Coins"), "0") << u.stat;
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_FALSE(Active("DialogCanvas"));
    EXPECT_EQ(store.GetInt("vehicle_0_acceleration_upgraded", 0), std::string(u.stat) == "acceleration" ? 1 : 0);
    // This flag is not among the first-run defaults, so a reload does not clear it; the 1 from the
    // acceleration row would otherwise fail the brakes row.
    store.SetInt("vehicle_0_acceleration_upgraded", 0);
  }
}

// Nothing is bought here, so the prices stay at 100 and one OpenGarage serves all the rows.
TEST_F(GarageDialogs, OneCoinShortOpensNotEnoughCoinsAndChargesNothing) {
  OpenGarage();
  for (const UpgradeCase& u : kUpgrades) {
    SetCoins(99);
    u.click(*dialogs);
    EXPECT_EQ(OpenDialogs(), Strings{"NotEnough"}) << u.stat;
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(store.GetFloat(u.statKey, 0), u.before);
    dialogs->HideAllDialogs();
  }
}

// Vehicle 1 is locked by the defaults. The upgrade button is still active and 100000 coins rule
// out a shortage, so the refusal has to come from the click itself.
TEST_F(GarageDialogs, UpgradeClicksOnALockedVehicleOpenNothing) {
  OpenGarage();
  SetCoins(100000);
  garage->NextVehicle();
  ASSERT_TRUE(Active("UI/UpgradeSpeed"));
  for (const UpgradeCase& u : kUpgrades) u.click(*dialogs);
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_FALSE(dialogs->dialog_showing);
  EXPECT_EQ(Coins(), 100000);
}

TEST_F(GarageDialogs, TheLastStepLandsOnTheCeilingAndTheUpgradeDisappears) {
  // speedMax becomes the slider's maxValue, which is the ceiling for the stat; 140 leaves room for
  // exactly two steps from 120.
  OpenGarage({.speedMax = 140.f});
  SetCoins(1000);
  dialogs->UpgradeSpeedClick();
  dialogs->BuySpeedClick();  // 120 -> 130, price 100 -> 150
  EXPECT_EQ(TextOf("UI/SpeedPrice"), "150");
  EXPECT_TRUE(Active("UI/UpgradeSpeed"));
  dialogs->UpgradeSpeedClick();
  dialogs->BuySpeedClick();  // 130 + 10 is not below 140: the ceiling
  EXPECT_EQ(store.GetFloat("vehicle_0_speed", 0), 140.f);
  EXPECT_EQ(TextOf("UI/SpeedPrice"), "");
  EXPECT_FALSE(Active("UI/UpgradeSpeed"));
  EXPECT_EQ(Coins(), 1000 - 100 - 150);
}

// The line is logged on the click, before any confirmation, with the balance as it stands, even a
// negative one. The price 500 is entry 1 of the fixture's prices.
TEST_F(GarageDialogs, AVehiclePurchaseLogsTheLineWhetherOrNotTheCoinsReach) {
  OpenGarage();
  garage->NextVehicle();
  struct Case {
    int coins;
    const char* dialog;
    const char* line;
  } cases[] = {{499, "NotEnough", "Active vehicle: 1; Current coins: 499; Vehicle price: 500"},
               {500, "BuyVehicle", "Active vehicle: 1; Current coins: 500; Vehicle price: 500"},
               {-20, "NotEnough", "Active vehicle: 1; Current coins: -20; Vehicle price: 500"}};
  for (const Case& c : cases) {
    SetCoins(c.coins);
    // Closing the last case's dialog and emptying the log lets the exact comparisons below see
    // only what this click did.
    dialogs->HideAllDialogs();
    log.clear();
    dialogs->BuyVehicleClick();
    EXPECT_EQ(OpenDialogs(), Strings{c.dialog}) << c.coins;
    EXPECT_EQ(log.lines(), Strings{c.line});
  }
}

// The confirmation takes 600 - 500 = 100 and stores the unlock at once; the lock, the buy button
// and the coin text follow without a reload.
TEST_F(GarageDialogs, APurchaseOwnsTheVehicleAtOnceAndPlayTakesItToLevelSelection) {
  OpenGarage();
  garage->NextVehicle();
  SetCoins(600);
  dialogs->BuyVehicleClick();
  dialogs->BuyVehicleClickConfirm();
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(store.GetInt("vehicle_1_unlocked", 0), 1);
  EXPECT_FALSE(Active("UI/Locked"));
  EXPECT_FALSE(Active("UI/BuyButton"));
  EXPECT_EQ(TextOf("UI/Coins"), "100");
  EXPECT_TRUE(OpenDialogs().empty());

  // Baseline for the order check at the end: the purchase has already written keys, so only writes
  // beyond this count can come from PlayClick.
  const size_t writesBeforePlay = store.writes.size();
  navigation->PlayClick();
  EXPECT_TRUE(Active("Overlay")) << "the loading panel shows before the scene changes";
  engine->RunFrames(1);
  EXPECT_EQ(engine->sceneName(), "SelectLevel");
  EXPECT_EQ(store.GetInt("selected_vehicle", -1), 1);
  // An ASSERT, because writesBefore[1] below exists only if a second host call was recorded. The
  // extra parentheses keep the macro from splitting the braced list at its comma.
  ASSERT_EQ(host.calls, (Strings{"garageopened", "garageclosed"}));
  EXPECT_GT(host.writesBefore[1], writesBeforePlay) << "selected_vehicle is stored before garageclosed";
}

TEST_F(GarageDialogs, PlayOnALockedVehicleDoesNothing) {
  // A known value that differs from the vehicle on show, so a wrongly stored 1 would be noticed.
  store.SetInt("selected_vehicle", 0);
  OpenGarage();
  garage->NextVehicle();
  store.SetInt("vehicle_1_unlocked", 2);  // only 1 counts as owned
  navigation->PlayClick();
  engine->RunFrames(2);
  EXPECT_EQ(engine->sceneName(), "Garage");
  EXPECT_EQ(store.GetInt("selected_vehicle", -1), 0);
  EXPECT_FALSE(Active("Overlay"));
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_EQ(host.calls, Strings{"garageopened"});
}

// Each press does one thing: the first is used up by the dialog and leaves the scene alone, and
// only a press with nothing open leaves for the menu.
TEST_F(GarageDialogs, TheBackKeyClosesAnOpenDialogFirstThenGoesToTheMenu) {
  OpenGarage();
  SetCoins(100);
  dialogs->UpgradeBrakesClick();
  ASSERT_EQ(OpenDialogs(), Strings{"Brakes"});
  engine->injectedInput()->PressBack();
  engine->RunFrames(1);
  EXPECT_TRUE(OpenDialogs().empty());
  EXPECT_FALSE(dialogs->dialog_showing);
  EXPECT_EQ(engine->sceneName(), "Garage");
  EXPECT_FALSE(Active("Overlay"));
  engine->injectedInput()->PressBack();
  engine->RunFrames(1);
  EXPECT_EQ(engine->sceneName(), "Menu");
}

TEST_F(GarageDialogs, NotEnoughCoinsReplacesWhatWasOpenTheOthersStack) {
  OpenGarage();
  dialogs->ShowUpgradeSpeedDialog();
  dialogs->ShowRewardsDialog();
  // The names come in the order of the scene's children, not in the order of opening.
  EXPECT_EQ(OpenDialogs(), (Strings{"Speed", "Rewards"}));
  dialogs->ShowNotEnoughCoinsDialog();
  EXPECT_EQ(OpenDialogs(), Strings{"NotEnough"});
  EXPECT_TRUE(Active("DialogCanvas"));
}
