#pragma once
// The player actions of the commit-kill test, played by faults_action_player, and what a profile
// holding any number of them must look like when each is whole: coins equal the grant minus what
// the held purchases cost plus what the held rewards paid, every stat agrees with its price, the
// acceleration flag with the acceleration price, and the reach with the award flags.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/ProfileStore.h"

namespace hw {
class Engine;
}

namespace hw::test {

// The coins the player is given (with kGrantKey, in one change) before buying anything.
constexpr int32_t kGrant = 5000;
constexpr const char* kGrantKey = "test_grant";
constexpr int kBoughtTruck = 1;
constexpr int kFinishedLevel = 0;
constexpr const char* kNetwork = "facebook";
constexpr int kMaxUpgrades = 12;

// The shipped scenes' economy, read once from the scenes themselves.
struct Economy {
  int trucks = 0;
  std::vector<int32_t> truckPrices;
  int32_t basePrice = 0, priceFactor = 0;
  // statAfter[truck][stat][k]: the stored stat after k upgrades, as the garage works it out.
  std::vector<std::array<std::array<float, kMaxUpgrades + 1>, 3>> statAfter;
  std::vector<int32_t> finishBonus;  // by level
  int32_t socialReward = 0;

  static Economy OfShippedScenes();
};

// A new player's first garage visit (the first-run defaults), then kGrant coins with kGrantKey and
// the finished level's tutorial flag, in one change. Returns whether the grant was saved.
bool StartNewPlayer(Engine& engine, ProfileStore& store);

// In the garage of StartNewPlayer, through the garage's own controls: one upgrade of each stat of
// truck 0, the purchase of kBoughtTruck, the kNetwork social reward; then the level scene and the
// first finish of kFinishedLevel. `after` is told each action's name once it is over. Throws
// std::runtime_error when a control does not respond as the game's would (a broken test).
void PlayActions(Engine& engine, const std::function<void(const std::string&)>& after);

// How far a run got, by what the profile holds: each whole action counts one (8 in all).
int ActionsHeld(const ProfileStore& s);

// Everything that disagrees, one line each; empty when every action in the profile is whole.
std::vector<std::string> WholenessProblems(const ProfileStore& s, const Economy& e);

}  // namespace hw::test
