// Social rewards in the garage and the social icons: what shows, what the host is told, and when
// the reward is paid on the simulated real-time clock.
#include <gtest/gtest.h>

#include "frontend/SocialClick.h"
#include "frontend/SocialReward.h"
#include "garage/GarageFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

using Strings = std::vector<std::string>;

// Opens a garage with the social reward objects and drops the host calls made while opening, so
// the tests compare host.calls with just what their own presses send.
struct SocialRewards : GarageFixture {
  void SetUp() override {
    OpenGarage({.socialReward = true});
    reward = engine->FindObjectOfType<SocialReward>();
    host.calls.clear();
  }
  // Reads each link's own active flag, so the answer does not depend on whether the Rewards dialog
  // around the links is open. Names come in the order of the children.
  std::vector<std::string> ShownLinks() const {
    std::vector<std::string> shown;
    for (auto& l : Obj("DialogCanvas/Rewards")->children())
      if (l->activeSelf()) shown.push_back(l->name);
    return shown;
  }
  // Frames until the simulated clock reaches `t` seconds since start.
  void RunUntil(double t) {
    while (engine->time().realtimeSinceStartup() + 1e-9 < t) engine->RunFrames(1);
  }
  SocialReward* reward = nullptr;
};

}  // namespace

TEST_F(SocialRewards, TheFreeCoinsButtonIsHiddenAtStartAndShownOnRequestWithAllLinks) {
  EXPECT_FALSE(Active("UI/FreeCoins"));
  reward->ShowGetFreeCoins();
  EXPECT_TRUE(Active("UI/FreeCoins"));
  reward->GetFreeCoinsClick();
  EXPECT_EQ(OpenDialogs(), Strings{"Rewards"});
  EXPECT_EQ(ShownLinks(), (Strings{"youtube", "facebook", "twitter", "instagram"}));
}

TEST_F(SocialRewards, ALinkPaysOnce3SecondsOfRealTimeAfterThePressWhateverTheTimeScale) {
  SetCoins(40);
  reward->GetFreeCoinsClick();
  // With the time scale at 0 scaled time stands still, so the payment can only come from a wait on
  // real time.
  engine->time().SetTimeScale(0.f);
  const double pressed = engine->time().realtimeSinceStartup();
  reward->GetCoinsClick("youtube");
  EXPECT_EQ(host.calls, Strings{"opensocial youtube"}) << "the host is asked at once";

  // The two checks stand one frame of 1/60 s on either side of the 3 s mark: still 40 coins before
  // it, 40 + 250 = 290 after it.
  RunUntil(pressed + 3.0 - 1.0 / 60.0);
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(store.GetInt("youtube_bonus", 0), 0);
  RunUntil(pressed + 3.0 + 1.0 / 60.0);
  EXPECT_EQ(Coins(), 290);
  EXPECT_EQ(store.GetInt("youtube_bonus", 0), 1);
  EXPECT_EQ(TextOf("UI/Coins"), "290");
  EXPECT_EQ(OpenDialogs(), Strings{"Rewarded"}) << "the rewards dialog gives way to the rewarded one";
  EXPECT_TRUE(Obj("DialogCanvas/Rewards/youtube")->activeSelf()) << "hidden only by the next ShowBonusLinks";

  engine->RunFor(10);
  EXPECT_EQ(Coins(), 290) << "one payment per press";
  reward->GetFreeCoinsClick();
  EXPECT_EQ(ShownLinks(), (Strings{"facebook", "twitter", "instagram"}));
}

// The presses come at t0 and t0 + 1 s, so the payments fall due at t0 + 3 s and t0 + 4 s. The
// first stores the key as paid, and the second still adds its 250.
TEST_F(SocialRewards, EachPressWaitsAndPaysOnItsOwnEvenForTheSameNetwork) {
  SetCoins(0);
  const double t0 = engine->time().realtimeSinceStartup();
  reward->GetCoinsClick("facebook");
  RunUntil(t0 + 1.0);
  reward->GetCoinsClick("facebook");
  RunUntil(t0 + 3.0 + 1.0 / 60.0);
  EXPECT_EQ(Coins(), 250);
  // Stops two frames short of the second payment to show that it has not come early with the
  // first.
  RunUntil(t0 + 4.0 - 2.0 / 60.0);
  EXPECT_EQ(Coins(), 250);
  RunUntil(t0 + 4.0 + 1.0 / 60.0);
  EXPECT_EQ(Coins(), 500) << "the routine pays without reading the key";
  EXPECT_EQ(host.calls, (Strings{"opensocial facebook", "opensocial facebook"}));
}

TEST_F(SocialRewards, WithAllFourPaidTheButtonStaysHiddenAndOnlyPaidKeysHide) {
  store.SetInt("facebook_bonus", 1);
  store.SetInt("twitter_bonus", 2);  // only 1 counts as paid
  reward->ShowGetFreeCoins();
  EXPECT_TRUE(Active("UI/FreeCoins"));
  reward->GetFreeCoinsClick();
  EXPECT_EQ(ShownLinks(), (Strings{"youtube", "twitter", "instagram"}));
  // Facebook already holds 1 from above, so these three complete the set; twitter goes from 2 to
  // 1.
  for (const char* k : {"youtube_bonus", "twitter_bonus", "instagram_bonus"}) store.SetInt(k, 1);
  reward->ShowGetFreeCoins();
  EXPECT_FALSE(Active("UI/FreeCoins"));
  // No click on the button comes in between, so ShowGetFreeCoins itself must have refreshed the
  // links.
  EXPECT_TRUE(ShownLinks().empty());
}

TEST_F(SocialRewards, TheRewardIsPaidWhenTheHostFails) {
  // With the host taken away the request to open the page cannot succeed, yet the 250 coins must
  // still arrive after the 3 s wait.
  ClearHostInterop();
  SetCoins(0);
  reward->GetCoinsClick("instagram");
  engine->RunFor(3.1);
  EXPECT_EQ(Coins(), 250);
}

TEST_F(SocialRewards, SocialIconsShowOnRequestAndOnlyTellTheHost) {
  GameObject* row = engine->CreateObject("Icons");
  GameObject* holder = engine->CreateObject("Social");
  auto* icons = holder->AddComponent<SocialClick>();
  // The reference is set before the first frame, because that is when the component hides the row.
  icons->social_icons = Ref<GameObject>(row);
  engine->RunFrames(1);
  EXPECT_FALSE(row->activeSelf());
  icons->ShowSocialIcons();
  EXPECT_TRUE(row->activeSelf());
  SetCoins(5);
  icons->Click("twitter");
  // Four seconds is longer than the 3 s reward wait, so a payment started by this press would show
  // up in the checks below.
  engine->RunFor(4);
  EXPECT_EQ(host.calls, Strings{"opensocial twitter"});
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(store.GetInt("twitter_bonus", 0), 0);
}
