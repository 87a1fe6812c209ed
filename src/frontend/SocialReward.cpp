/*
 * Pays coins once the player has been sent to a social page, and hides the links already paid for.
 * GetCoinsClick starts the AddReward coroutine and asks the host to open the page; after the delay
 * AddReward commits the coins and the network's flag together. ShowBonusLinks reads those flags
 * back to decide which links, and whether the free coins icon, stay hidden.
 */
#include "frontend/SocialReward.h"

#include <utility>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "profile/CoinsController.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "shared/SaveFailureNotice.h"
#include "shared/AndroidCaller.h"
#include "shared/GarageScreen.h"
#include "shared/RewardDialogs.h"

namespace hw {

void SocialReward::Start() {
  if (free_coins_icon) free_coins_icon->SetActive(false);
  ShowBonusLinks();
}

// Only ever hides: a link whose flag is not 1 keeps the state it had.
void SocialReward::ShowBonusLinks() {
  const std::pair<const char*, const Ref<GameObject>*> links[] = {
      {"facebook", &fb_bonus}, {"youtube", &yt_bonus}, {"twitter", &tw_bonus}, {"instagram", &insta_bonus}};
  int paid = 0;
  for (auto& [network, link] : links) {
    if (profile::ReadInt(engine(), keys::SocialBonus(network)) != 1) continue;
    if (*link) (*link)->SetActive(false);
    ++paid;
  }
  // The 4 is the number of entries in `links`; adding a network means changing both, or the icon
  // goes while a link is still unpaid.
  if (paid == 4 && free_coins_icon) free_coins_icon->SetActive(false);
}

void SocialReward::ShowGetFreeCoins() {
  if (free_coins_icon) free_coins_icon->SetActive(true);
  // Must follow the line that shows the icon, since it hides the icon again when all four are
  // paid.
  ShowBonusLinks();
}

void SocialReward::GetFreeCoinsClick() {
  if (DialogController) DialogController->ShowRewardsDialog();
  ShowBonusLinks();
}

void SocialReward::GetCoinsClick(std::string network) {
  // The wait starts now, before the host takes the player away to the page.
  StartCoroutine(AddReward(kRewardDelaySeconds, network));
  AndroidCaller::NativeCall::CallArg("opensocial", network);
}

// `network` is taken by value because the coroutine runs on after GetCoinsClick has returned and
// its own string is gone.
Routine SocialReward::AddReward(float seconds, std::string network) {
  const double end = time().realtimeSinceStartup() + seconds;
  while (time().realtimeSinceStartup() < end) co_await NextFrame();
  // The coins and the flag that hides the link are one saved change.
  profile::Change change(engine());
  if (CoinsController) CoinsController->AddCoins(kRewardCoins);
  if (GarageController) GarageController->RefreshCoins();
  // Written before Commit so that it belongs to the same change as the coins; the key is the one
  // ShowBonusLinks reads.
  profile::WriteInt(engine(), keys::SocialBonus(network), 1);
  const bool saved = change.Commit();
  // Closes the open dialogs on success and failure alike, and before the rewarded dialog is shown
  // so that it isn't closed with them.
  if (DialogController) DialogController->HideAllDialogs();
  if (saved) {
    if (DialogController) DialogController->ShowRewardedDialog();
  } else {
    // Nothing was paid: the balance as it really is, and the link stays for another try.
    if (GarageController) GarageController->RefreshCoins();
    SaveFailureNotice::Show(engine(), kRewardNotSaved);
  }
}

void SocialReward::Describe(TypeBuilder& t) {
  t.Field("CoinsController", &SocialReward::CoinsController)
      .Field("GarageController", &SocialReward::GarageController)
      .Field("DialogController", &SocialReward::DialogController)
      .Field("free_coins_icon", &SocialReward::free_coins_icon)
      .Field("yt_bonus", &SocialReward::yt_bonus)
      .Field("fb_bonus", &SocialReward::fb_bonus)
      .Field("tw_bonus", &SocialReward::tw_bonus)
      .Field("insta_bonus", &SocialReward::insta_bonus)
      .Op("ShowBonusLinks", &SocialReward::ShowBonusLinks)
      .Op("ShowGetFreeCoins", &SocialReward::ShowGetFreeCoins)
      .Op("GetFreeCoinsClick", &SocialReward::GetFreeCoinsClick)
      .Op("GetCoinsClick", &SocialReward::GetCoinsClick);
}

}  // namespace hw
