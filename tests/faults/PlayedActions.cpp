/*
 * Plays a fixed run of purchases and rewards through the game's own components, and judges from a
 * profile store alone whether what was saved fits together. StartNewPlayer has to run before
 * PlayActions, which buys with the granted coins in the garage scene it loaded.
 * Economy::OfShippedScenes reads prices, bonuses and expected stats in an engine of its own, so
 * that WholenessProblems can work without a running game. WholenessProblems rebuilds the balance
 * from flags and prices and compares it with the saved coins.
 */
#include "faults/PlayedActions.h"

#include <stdexcept>

#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "frontend/SocialReward.h"
#include "garage/DialogController.h"
#include "garage/GarageController.h"
#include "level/CheckpointController.h"
#include "level/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/ProfileChange.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileKeys.h"
#include "profile/UpgradeController.h"
#include "profile/VehicleSettings.h"

namespace hw::test {

using keys::VehicleStat;
// The position here is the stat index of Economy::statAfter: 0 speed, 1 acceleration, 2 brakes.
// The slider, step and start arrays in OfShippedScenes keep the same order, so a change to one
// must be made to all.
constexpr VehicleStat kStats[] = {VehicleStat::Speed, VehicleStat::Acceleration, VehicleStat::Brakes};

namespace {

void Load(Engine& engine, const char* scene) {
  std::string error;
  if (!engine.LoadSceneNow(scene, &error)) throw std::runtime_error(error);
  engine.RunFrames(1);
}

template <class T>
T& Find(Engine& engine) {
  // A missing component throws here, so callers get a reference they need not check.
  T* t = engine.FindObjectOfType<T>();
  if (!t) throw std::runtime_error("the scene has no component the actions need");
  return *t;
}

void Expect(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

bool StartNewPlayer(Engine& engine, ProfileStore& store) {
  Load(engine, "Garage");
  // The three writes below belong to one change: coins saved without kGrantKey would be 5000 more
  // than WholenessProblems expects.
  ProfileChange grant(store);
  store.SetInt(std::string(keys::kCoins), store.GetInt(std::string(keys::kCoins), 0) + kGrant);
  store.SetInt(kGrantKey, 1);
  store.SetInt(keys::Tutorial(kFinishedLevel), 1);
  const bool saved = grant.Commit();
  // The coins were written straight to the store, so the garage has to be told to show them. This
  // happens whether or not the commit succeeded; the caller learns that from the result.
  Find<GarageController>(engine).RefreshGUI();
  return saved;
}

void PlayActions(Engine& engine, const std::function<void(const std::string&)>& after) {
  auto& garage = Find<GarageController>(engine);
  auto& dialogs = Find<DialogController>(engine);
  // Member pointers let one loop press each stat's two buttons and look at the matching dialog.
  struct Upgrade {
    const char* name;
    void (DialogController::*click)();
    void (DialogController::*confirm)();
    Ref<GameObject> DialogController::*dialog;
  };
  const Upgrade upgrades[] = {
      {"speed upgrade", &DialogController::UpgradeSpeedClick, &DialogController::BuySpeedClick,
       &DialogController::upgrade_speed_dialog},
      {"acceleration upgrade", &DialogController::UpgradeAccelerationClick, &DialogController::BuyAccelerationClick,
       &DialogController::upgrade_acceleration_dialog},
      {"brakes upgrade", &DialogController::UpgradeBrakesClick, &DialogController::BuyBrakesClick,
       &DialogController::upgrade_brakes_dialog},
  };
  for (const Upgrade& u : upgrades) {
    (dialogs.*u.click)();
    // Checked between click and confirm, so that a click that opened nothing stops the run here
    // and not later as a puzzling profile.
    Expect((dialogs.*u.dialog)->activeSelf(), "an upgrade offered no confirmation");
    (dialogs.*u.confirm)();
    engine.RunFrames(1);
    after(u.name);
  }
  while (garage.active < kBoughtTruck) garage.NextVehicle();
  // The loop above has moved on from truck 0, so the upgrades must be played before it:
  // ActionsHeld looks for them on truck 0.
  dialogs.BuyVehicleClick();
  Expect(dialogs.buy_vehicle_dialog->activeSelf(), "the truck purchase offered no confirmation");
  dialogs.BuyVehicleClickConfirm();
  engine.RunFrames(1);
  after("truck purchase");

  Find<SocialReward>(engine).GetCoinsClick(kNetwork);
  // The reward is paid after a delay; the extra 0.2 seconds puts `after` safely past it.
  engine.RunFor(SocialReward::kRewardDelaySeconds + 0.2);
  after("social reward");

  Load(engine, "Scene");
  engine.RunFrames(30);
  CheckpointController* route = CheckpointController::instance(engine);
  GameObject* truck = engine.Find("Vehicles/Truck0");
  Expect(route && truck, "the level scene has no route or truck");
  for (const Ref<GameObject>& checkpoint : route->checkpoints()) {
    // Put on each checkpoint in turn, as the level tests drive.
    truck->transform().SetPosition(checkpoint->transform().position() + Vec3(0, 0.2f, 0));
    truck->transform().SetRotation(checkpoint->transform().rotation());
    // Without this, speed gained at the last checkpoint could carry the truck off the new one
    // during the three frames.
    if (auto* rb = truck->GetComponent<Rigidbody>()) rb->SetVelocity(Vec3(0.f));
    engine.RunFrames(3);
  }
  Expect(route->trigger_type() != 0, "the level did not finish");
  after("level finish");
}

Economy Economy::OfShippedScenes() {
  RegisterAllComponents(TypeRegistry::Global());
  // Declared before the engine, so it is destroyed after it. Being empty and in memory, it brings
  // no earlier purchases into the figures and leaves the tested profile alone.
  MemoryProfileStore scratch;
  EngineConfig config;
  config.assetsRoot = HAULWAY_SOURCE_DIR "/assets";
  Engine engine(config);
  UseProfileStore(engine, scratch);
  EngineSystems systems(engine);
  std::string error;
  if (!engine.LoadSceneNow("Garage", &error)) throw std::runtime_error(error);

  Economy e;
  auto* garage = engine.FindObjectOfType<GarageController>();
  auto* upgrades = engine.FindObjectOfType<UpgradeController>();
  if (!garage || !upgrades) throw std::runtime_error("the garage scene has no economy");
  e.trucks = garage->vehicleCount();
  e.truckPrices = garage->prices;
  e.basePrice = upgrades->base_upgrade_price;
  e.priceFactor = upgrades->price_factor;
  Slider* sliders[] = {garage->speed_slider.get(), garage->acceleration_slider.get(), garage->brakes_slider.get()};
  const float steps[] = {upgrades->upgrade_speed, upgrades->upgrade_acceleration, upgrades->upgrade_brakes};
  e.statAfter.resize(static_cast<size_t>(e.trucks));
  for (int i = 0; i < e.trucks; ++i) {
    auto* settings = garage->vehicles[static_cast<size_t>(i)]->GetComponent<VehicleSettings>();
    const float start[] = {settings->speed, settings->acceleration, settings->brakes};
    for (int k = 0; k < 3; ++k) {
      // The same steps as UpgradeController's, on the garage's own slider.
      Slider& slider = *sliders[k];
      float v = start[k];
      // The value is recorded before it is raised, so entry 0 is the unimproved stat and the
      // inclusive bound fills all kMaxUpgrades + 1 entries.
      for (int n = 0; n <= kMaxUpgrades; ++n) {
        e.statAfter[static_cast<size_t>(i)][static_cast<size_t>(k)][static_cast<size_t>(n)] = v;
        // The value goes through the slider and is read back from it, because WholenessProblems
        // compares floats exactly. With a maximum of 10 and a step of 2, a slider at 9 goes to 10
        // and stays there.
        slider.SetValueWithoutNotify(v);
        v = slider.value() + steps[k] < slider.maxValue ? slider.value() + steps[k] : slider.maxValue;
      }
    }
  }
  e.socialReward = SocialReward::kRewardCoins;

  if (!engine.LoadSceneNow("Scene", &error)) throw std::runtime_error(error);
  auto* selection = engine.FindObjectOfType<LevelSelection>();
  if (!selection) throw std::runtime_error("the level scene has no level list");
  for (auto& level : selection->levels) {
    GameObject* route = level ? level->Find("Route") : nullptr;
    auto* checkpoints = route ? route->GetComponent<CheckpointController>() : nullptr;
    // A level without a route still gets an entry, of 0, so the index stays the level number.
    e.finishBonus.push_back(checkpoints ? checkpoints->finish_level_bonus : 0);
  }
  return e;
}

int ActionsHeld(const ProfileStore& s) {
  // A full run gives 2 here, 3 for the stats, and 1 each for truck, social reward and level: 8.
  // Missing prices read as 0 on both trucks and count nothing.
  int n = s.GetInt(std::string(keys::kFirstRun), 0) + s.GetInt(kGrantKey, 0);
  // Truck 0's stats are upgraded, truck 1's never: a dearer price is a bought upgrade.
  for (VehicleStat stat : kStats)
    n += s.GetInt(keys::VehicleStatPriceKey(0, stat), 0) > s.GetInt(keys::VehicleStatPriceKey(1, stat), 0);
  n += s.GetInt(keys::VehicleUnlocked(kBoughtTruck), 0);
  n += s.GetInt(keys::SocialBonus(kNetwork), 0);
  n += s.GetInt(keys::LevelAwarded(kFinishedLevel), 0);
  return n;
}

std::vector<std::string> WholenessProblems(const ProfileStore& s, const Economy& e) {
  std::vector<std::string> problems;
  auto problem = [&](const std::string& what) { problems.push_back(what); };
  const bool setUp = s.GetInt(std::string(keys::kFirstRun), 0) == 1;
  int64_t expectedCoins = s.GetInt(kGrantKey, 0) == 1 ? kGrant : 0;

  for (int i = 0; i < e.trucks; ++i) {
    const std::string truck = "truck " + std::to_string(i);
    // The default -1 tells a key that was never saved from a saved 0, which means not owned.
    const int32_t owned = s.GetInt(keys::VehicleUnlocked(i), -1);
    if (!setUp) {
      if (owned != -1) problem(truck + ": ownership saved without the rest of the new garage");
      continue;
    }
    if (i == 0 ? owned != 1 : owned != 0 && owned != 1) problem(truck + ": ownership " + std::to_string(owned));
    // Truck 0 comes with the new garage, so its price is not taken off.
    if (i > 0 && owned == 1) expectedCoins -= e.truckPrices[static_cast<size_t>(i)];
    for (int k = 0; k < 3; ++k) {
      const std::string statKey = keys::VehicleStatKey(i, kStats[k]);
      const int32_t price = s.GetInt(keys::VehicleStatPriceKey(i, kStats[k]), -1);
      const int32_t paidSteps = price - e.basePrice;
      // With base 100 and factor 50, a price of 200 is two upgrades, while 230 leaves a remainder
      // of 30 and is reported. A factor of 0 would divide by zero, so then just the base price
      // passes.
      if (price < e.basePrice || (e.priceFactor ? paidSteps % e.priceFactor != 0 : paidSteps != 0)) {
        problem(statKey + " price " + std::to_string(price) + " is no step of the price model");
        continue;
      }
      // The upgrade count is recovered from the price alone. For base 100, factor 50 and n = 3,
      // the cost taken off below is 300 + 150 = 450, which is 100 + 150 + 200.
      const int n = e.priceFactor ? paidSteps / e.priceFactor : 0;
      // This also keeps n inside statAfter's last dimension.
      if (n > kMaxUpgrades) {
        problem(statKey + ": more upgrades than the test buys");
        continue;
      }
      const float expected = e.statAfter[static_cast<size_t>(i)][static_cast<size_t>(k)][static_cast<size_t>(n)];
      const float stat = s.GetFloat(statKey, -1.f);
      if (stat != expected)
        problem(statKey + " is " + std::to_string(stat) + " but its price says " + std::to_string(n) +
                " upgrades, " + std::to_string(expected));
      if (kStats[k] == VehicleStat::Acceleration) {
        const int32_t flag = s.GetInt(keys::VehicleAccelerationUpgraded(i), 0);
        if (flag != (n > 0 ? 1 : 0))
          problem(truck + ": acceleration flag " + std::to_string(flag) + " after " + std::to_string(n) + " upgrades");
      }
      // k upgrades cost k base prices and the rises between them.
      expectedCoins -= int64_t{n} * e.basePrice + int64_t{e.priceFactor} * n * (n - 1) / 2;
    }
  }

  int awardedBeforeLast = 0;
  for (size_t n = 0; n < e.finishBonus.size(); ++n) {
    const int32_t awarded = s.GetInt(keys::LevelAwarded(static_cast<int>(n)), 0);
    if (awarded == 0) continue;
    expectedCoins += e.finishBonus[n];
    // The last level has no next one to open, so its award does not raise the reach: three levels,
    // all awarded, make a reach of 2.
    if (n + 1 < e.finishBonus.size()) ++awardedBeforeLast;
  }
  const int32_t reach = s.GetInt(std::string(keys::kLevelCurrentReach), 0);
  if (reach != awardedBeforeLast)
    problem("reach " + std::to_string(reach) + " with " + std::to_string(awardedBeforeLast) + " levels awarded");

  const int32_t bonus = s.GetInt(keys::SocialBonus(kNetwork), 0);
  if (bonus == 1) expectedCoins += e.socialReward;

  const int32_t coins = s.GetInt(std::string(keys::kCoins), 0);
  if (coins != expectedCoins)
    problem("coins " + std::to_string(coins) + " but the profile's purchases and rewards make " +
            std::to_string(expectedCoins));
  return problems;
}

}  // namespace hw::test
