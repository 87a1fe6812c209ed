#pragma once
// The garage's dialogs as the other game folders see them: the social rewards, which sit in the
// garage scene, open the rewards dialog and show the paid one. The garage's dialog controller
// implements it.
#include "platform/core/Component.h"

namespace hw {

class RewardDialogs : public Component {
 public:
  virtual void HideAllDialogs() = 0;
  virtual void ShowRewardsDialog() = 0;
  virtual void ShowRewardedDialog() = 0;

 protected:
  RewardDialogs() = default;
};

}  // namespace hw
