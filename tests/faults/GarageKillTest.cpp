// The player's purchases survive the game being killed at any instant. A forked child plays the
// shipped garage on a real profile file: it buys trucks and upgrades through the garage's own
// dialogs, taking free coins when it is short, and reports each purchase on a pipe once the garage
// has returned from it. The parent kills the child with SIGKILL at moments drawn from a fixed seed,
// reopens the profile and checks that nothing reported was lost, that coins never went below zero
// (in the file and as the child saw them) and that the file is sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/ComponentRegistry.h"
#include "support/ChildLines.h"
#include "faults/ProfileFiles.h"
#include "garage/BuyVehicleController.h"
#include "garage/DialogController.h"
#include "garage/GarageController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "profile/CoinsController.h"
#include "profile/ProfileKeys.h"
#include "profile/UpgradeController.h"

namespace hw {
namespace {

namespace fs = std::filesystem;
using test::SendLine;
using test::Words;
using Values = std::map<std::string, std::string>;
using keys::VehicleStat;

constexpr int kTrucks = 5;
constexpr int kRounds = 120;
constexpr VehicleStat kStats[] = {VehicleStat::Speed, VehicleStat::Acceleration, VehicleStat::Brakes};

const char* StatName(VehicleStat s) {
  switch (s) {
    case VehicleStat::Speed: return "speed";
    case VehicleStat::Acceleration: return "acceleration";
    case VehicleStat::Brakes: return "brakes";
  }
  return "?";
}

// The child: the shipped garage on the real store, played by a seeded random player.
class GaragePlayer {
 public:
  GaragePlayer(Engine& engine, int out, uint32_t seed) : engine_(engine), out_(out), rng_(seed) {
    garage_ = engine.FindObjectOfType<GarageController>();
    dialogs_ = engine.FindObjectOfType<DialogController>();
    coins_ = engine.FindObjectOfType<CoinsController>();
    upgrades_ = engine.FindObjectOfType<UpgradeController>();
    buy_ = engine.FindObjectOfType<BuyVehicleController>();
    if (!garage_ || !dialogs_ || !coins_ || !upgrades_ || !buy_) Fail("the garage scene is incomplete");
  }

  [[noreturn]] void PlayForever() {
    SendLine(out_, "R" + Pairs(test::GarageKeys(kTrucks)));
    for (;;) {
      const int truck = std::uniform_int_distribution<int>(0, kTrucks - 1)(rng_);
      Show(truck);
      if (!buy_->IsUnlocked(truck)) {
        BuyTruck(truck);
      } else if (VehicleStat stat; PickUpgrade(stat)) {
        Upgrade(truck, stat);
      } else if (Exhausted()) {
        Grant(1);  // everything bought: the player goes on collecting coins until the end
      }
      engine_.RunFrames(1);
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& why) {
    SendLine(out_, "X " + why);
    _exit(5);
  }

  std::string Pairs(const std::vector<std::string>& keys) const {
    std::string s;
    for (auto& k : keys) s += " " + k + "=" + test::FormatValue(ProfileStoreOf(engine_), k);
    return s;
  }

  // What the player sees and what the store holds agree, and neither is below zero.
  void CheckCoins(const char* when) {
    const int32_t c = coins_->GetCurrentCoins();
    if (c < 0) Fail(std::string("coins below zero ") + when + ": " + std::to_string(c));
    if (garage_->coins_text && garage_->coins_text->text != std::to_string(c))
      Fail(std::string("coins shown as ") + garage_->coins_text->text + " but stored as " + std::to_string(c));
  }

  void Show(int truck) {
    while (garage_->active < truck) garage_->NextVehicle();
    while (garage_->active > truck) garage_->PreviousVehicle();
    if (garage_->active != truck) Fail("cannot browse to truck " + std::to_string(truck));
  }

  bool DialogOpen(const Ref<GameObject>& d) const { return d && d->activeSelf(); }

  // A stat whose upgrade button the garage shows.
  bool PickUpgrade(VehicleStat& out) {
    std::vector<VehicleStat> offered;
    const Ref<GameObject>* buttons[] = {&garage_->upgrade_speed, &garage_->upgrade_acceleration,
                                        &garage_->upgrade_brakes};
    for (int k = 0; k < 3; ++k)
      if (*buttons[k] && (*buttons[k])->activeSelf()) offered.push_back(kStats[k]);
    if (offered.empty()) return false;
    out = offered[std::uniform_int_distribution<size_t>(0, offered.size() - 1)(rng_)];
    return true;
  }

  bool Exhausted() {
    for (int t = 0; t < kTrucks; ++t) {
      Show(t);
      VehicleStat ignored;
      if (!buy_->IsUnlocked(t) || PickUpgrade(ignored)) return false;
    }
    return true;
  }

  // The free coins of the garage's rewards: enough for the purchase and a little more.
  void Grant(int32_t shortBy) {
    const int32_t amount = shortBy + std::uniform_int_distribution<int32_t>(0, 300)(rng_);
    const int32_t before = coins_->GetCurrentCoins();
    SendLine(out_, "B grant 0 " + std::to_string(amount) + " coins");
    coins_->AddCoins(amount);
    garage_->RefreshCoins();
    if (coins_->GetCurrentCoins() != before + amount) Fail("a grant of " + std::to_string(amount) + " did not land");
    CheckCoins("after a grant");
    SendLine(out_, "A grant 0" + Pairs({std::string(keys::kCoins)}));
  }

  // The purchase click; when the garage says the coins are short, take free coins and click again.
  template <class Click>
  void OpenConfirmation(Click click, const Ref<GameObject>& confirmation, int32_t price) {
    click();
    if (DialogOpen(dialogs_->not_enough_coins_dialog)) {
      dialogs_->HideAllDialogs();
      Grant(price - coins_->GetCurrentCoins());
      click();
    }
    if (!DialogOpen(confirmation)) Fail("no confirmation for a purchase of " + std::to_string(price));
  }

  void BuyTruck(int truck) {
    int32_t price = 0;
    if (!garage_->PriceOf(truck, price)) Fail("no price for truck " + std::to_string(truck));
    OpenConfirmation([this] { dialogs_->BuyVehicleClick(); }, dialogs_->buy_vehicle_dialog, price);
    const int32_t before = coins_->GetCurrentCoins();
    const std::string unlocked = keys::VehicleUnlocked(truck);
    SendLine(out_, "B buy " + std::to_string(truck) + " " + std::to_string(price) + " coins " + unlocked);
    dialogs_->BuyVehicleClickConfirm();
    if (coins_->GetCurrentCoins() != before - price || !buy_->IsUnlocked(truck))
      Fail("buying truck " + std::to_string(truck) + " did not land");
    CheckCoins("after buying a truck");
    SendLine(out_, "A buy " + std::to_string(truck) + Pairs({std::string(keys::kCoins), unlocked}));
  }

  void Upgrade(int truck, VehicleStat stat) {
    const std::string statKey = keys::VehicleStatKey(truck, stat);
    const std::string priceKey = keys::VehicleStatPriceKey(truck, stat);
    ProfileStore& store = ProfileStoreOf(engine_);
    const int32_t price = store.GetInt(priceKey, 0);
    switch (stat) {
      case VehicleStat::Speed:
        OpenConfirmation([this] { dialogs_->UpgradeSpeedClick(); }, dialogs_->upgrade_speed_dialog, price);
        break;
      case VehicleStat::Acceleration:
        OpenConfirmation([this] { dialogs_->UpgradeAccelerationClick(); }, dialogs_->upgrade_acceleration_dialog,
                         price);
        break;
      case VehicleStat::Brakes:
        OpenConfirmation([this] { dialogs_->UpgradeBrakesClick(); }, dialogs_->upgrade_brakes_dialog, price);
        break;
    }
    const int32_t coinsBefore = coins_->GetCurrentCoins();
    const float statBefore = store.GetFloat(statKey, 0.f);
    std::vector<std::string> touched = {std::string(keys::kCoins), statKey, priceKey};
    if (stat == VehicleStat::Acceleration) touched.push_back(keys::VehicleAccelerationUpgraded(truck));
    std::string begin = std::string("B ") + StatName(stat) + " " + std::to_string(truck) + " " + std::to_string(price);
    for (auto& k : touched) begin += " " + k;
    SendLine(out_, begin);
    switch (stat) {
      case VehicleStat::Speed: dialogs_->BuySpeedClick(); break;
      case VehicleStat::Acceleration: dialogs_->BuyAccelerationClick(); break;
      case VehicleStat::Brakes: dialogs_->BuyBrakesClick(); break;
    }
    if (coins_->GetCurrentCoins() != coinsBefore - price ||
        store.GetInt(priceKey, 0) != price + upgrades_->price_factor || !(store.GetFloat(statKey, 0.f) > statBefore))
      Fail(std::string("the ") + StatName(stat) + " upgrade of truck " + std::to_string(truck) + " did not land");
    CheckCoins("after an upgrade");
    SendLine(out_, std::string("A ") + StatName(stat) + " " + std::to_string(truck) + Pairs(touched));
  }

  Engine& engine_;
  int out_;
  std::mt19937 rng_;
  GarageController* garage_ = nullptr;
  DialogController* dialogs_ = nullptr;
  CoinsController* coins_ = nullptr;
  UpgradeController* upgrades_ = nullptr;
  BuyVehicleController* buy_ = nullptr;
};

[[noreturn]] void PlayGarage(const fs::path& file, int out, uint32_t seed) {
  Debug::SetStderr(false);
  try {
    SqliteProfileStore store(file);
    EngineConfig config;
    config.assetsRoot = HAULWAY_SOURCE_DIR "/assets";
    Engine engine(config);
    UseProfileStore(engine, store);
    UiSystem ui(engine, nullptr);
    std::string error;
    if (!engine.LoadSceneNow("Garage", &error)) {
      SendLine(out, "X " + error);
      _exit(3);
    }
    engine.RunFrames(1);
    GaragePlayer(engine, out, seed).PlayForever();
  } catch (const std::exception& e) {
    SendLine(out, std::string("X ") + e.what());
    _exit(3);
  }
}

// What the parent knows of one round: the values the child reported, and the purchase it had begun
// but not reported done when it died.
struct RoundView {
  bool ready = false;
  std::string failure;
  int acks = 0;
  int purchases = 0;  // the acknowledgements that were trucks or upgrades, not free coins
  Values started;     // the profile as the child's garage found it
  Values reported;    // every key the child reported, at its last report
  std::set<std::string> inFlight;
  std::string inFlightKind;
  int32_t inFlightAmount = 0;

  void Take(const std::string& line) {
    std::vector<std::string> w = Words(line);
    if (w.empty()) return;
    if (w[0] == "X") {
      failure = line;
    } else if (w[0] == "R") {
      ready = true;
      reported.clear();
      ReadPairs(w, 1);
      started = reported;
    } else if (w[0] == "B" && w.size() >= 4) {
      inFlightKind = w[1];
      inFlightAmount = std::stoi(w[3]);
      inFlight = std::set<std::string>(w.begin() + 4, w.end());
    } else if (w[0] == "A" && w.size() >= 3) {
      ++acks;
      purchases += w[1] != "grant";
      ReadPairs(w, 3);
      inFlight.clear();
      inFlightKind.clear();
    }
  }
  void ReadPairs(const std::vector<std::string>& w, size_t from) {
    for (size_t k = from; k < w.size(); ++k) {
      size_t eq = w[k].find('=');
      if (eq != std::string::npos) reported[w[k].substr(0, eq)] = w[k].substr(eq + 1);
    }
  }
};

// Checks the reopened profile against what the child reported. `before` is the profile as the round
// found it (the child's starting view, when it got that far, must equal it).
void CheckRound(const RoundView& view, const Values& before, const Values& after) {
  const bool initialised = before.at(std::string(keys::kFirstRun)) == "1";
  if (view.ready && initialised) {
    for (auto& [key, value] : view.started) EXPECT_EQ(value, before.at(key)) << "the garage started with this " << key;
  }
  // A round killed before the garage was up changed nothing, unless it was writing a new profile's
  // defaults.
  const Values& expected = view.ready ? view.reported : before;
  if (view.ready || initialised) {
    for (auto& [key, value] : expected) {
      if (view.inFlight.count(key)) continue;
      EXPECT_EQ(after.at(key), value) << key << " lost after " << view.acks << " reported purchases";
    }
  }
  // The purchase under way when the child died: each of its writes either landed or did not.
  for (const std::string& key : view.inFlight) {
    const double was = std::stod(expected.at(key)), now = std::stod(after.at(key));
    if (key == keys::kCoins) {
      const double changed = view.inFlightKind == "grant" ? was + view.inFlightAmount : was - view.inFlightAmount;
      EXPECT_TRUE(now == was || now == changed) << "coins " << now << " after " << view.inFlightKind << " from " << was;
    } else {
      EXPECT_GE(now, was) << key << " went down";
    }
  }
  EXPECT_GE(std::stoi(after.at(std::string(keys::kCoins))), 0) << "coins below zero in the file";
}

TEST(GarageKill, EveryReportedPurchaseSurvivesSigkill) {
  RegisterAllComponents(TypeRegistry::Global());
  std::mt19937 rng(20261223);  // fixed seed: the same kill moments on every run
  test::ProfileDir dir;
  const fs::path file = dir / "profile.db";
  int kills = 0, purchases = 0, grants = 0, fresh = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A new player every third round; otherwise the same profile carries on where the kill left it.
    if (round % 3 == 0) {
      dir.RemoveProfiles();
      ++fresh;
    }
    const Values before = test::ReadGarageKeys(file, kTrucks);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const uint32_t childSeed = rng();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PlayGarage(file, fds[1], childSeed);
    }
    close(fds[1]);

    // Let a chosen number of purchases be reported, then kill after a chosen pause, which may fall
    // inside the next purchase, between two of them, or while the garage is starting.
    const int waitFor = std::uniform_int_distribution<int>(0, 40)(rng);
    const int pauseMicros = std::uniform_int_distribution<int>(0, 1500)(rng);
    test::ChildLines lines(fds[0]);
    RoundView view;
    size_t seen = 0;
    auto takeLines = [&] {
      for (; seen < lines.lines().size(); ++seen) view.Take(lines.lines()[seen]);
    };
    while (view.acks < waitFor && view.failure.empty() && lines.Pump()) takeLines();
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));
    kill(child, SIGKILL);
    while (lines.Pump()) {
    }
    takeLines();
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(view.failure.empty()) << view.failure;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
    ++kills;
    purchases += view.purchases;
    grants += view.acks - view.purchases;

    const Values after = test::ReadGarageKeys(file, kTrucks);
    EXPECT_EQ(test::IntegrityCheck(file), "ok");
    CheckRound(view, before, after);
    if (HasFailure()) break;
  }
  std::printf("[ garage kill ] %d rounds, %d kills, %d new profiles, %d reported purchases, %d reported grants\n",
              kRounds, kills, fresh, purchases, grants);
  EXPECT_EQ(kills, kRounds);
}

}  // namespace
}  // namespace hw
