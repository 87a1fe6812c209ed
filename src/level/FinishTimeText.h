#pragma once
// The finish dialog's line about the run's time: "New record! Best 1:12.4 · Gold" when the finish
// set the level's best, "Best 1:12.4" when it did not. Sits on a Text inside the dialog, so it is
// only at work while the dialog is up.
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class FinishTimeText : public Component {
 public:
  void Update() override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
