#pragma once
// Removes its object once it has been active for destroyTime seconds of scaled time, so the slowed
// time under a dialog lengthens the real delay.
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class destroyAfter : public Component {
 public:
  float destroyTime = 5.f;  // seconds of scaled time

  void Update() override;
  float timer() const { return timer_; }

  static void Describe(TypeBuilder& t);

 private:
  float timer_ = 0.f;
};

}  // namespace hw
