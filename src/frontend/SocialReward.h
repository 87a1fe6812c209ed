#pragma once
// Free coins in the garage for following the game: the free-coins button opens the social rewards
// dialog with one link per network. Pressing a link asks the host to open that network's page and,
// 3 s of real time later (or on the first frame after, if the app was away longer), pays 250 coins
// and marks the network paid under "<network>_bonus". Each press waits and pays on its own.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class CoinsController;
class GameObject;
class GarageScreen;
class RewardDialogs;
class Routine;
class TypeBuilder;

class SocialReward : public Component {
 public:
  static constexpr int kRewardCoins = 250;
  // What the player is told when a reward could not be saved.
  static constexpr const char* kRewardNotSaved = "The reward was not paid: follow the link again later.";
  static constexpr float kRewardDelaySeconds = 3.f;  // real time

  // Scene-set.
  Ref<hw::CoinsController> CoinsController;
  Ref<GarageScreen> GarageController;   // the garage controller
  Ref<RewardDialogs> DialogController;  // the garage's dialog controller
  Ref<GameObject> free_coins_icon;
  Ref<GameObject> yt_bonus;     // link of "youtube"
  Ref<GameObject> fb_bonus;     // link of "facebook"
  Ref<GameObject> tw_bonus;     // link of "twitter"
  Ref<GameObject> insta_bonus;  // link of "instagram"

  void Start() override;

  // Hides the links already paid, and the free-coins button once all four are. Never shows anything.
  void ShowBonusLinks();
  // Host entry point (or a control): shows the free-coins button, then hides what is paid.
  void ShowGetFreeCoins();
  void GetFreeCoinsClick();
  // A social link, with its network name ("youtube", "facebook", "twitter", "instagram").
  void GetCoinsClick(std::string network);

  static void Describe(TypeBuilder& t);

 private:
  Routine AddReward(float seconds, std::string network);
};

}  // namespace hw
