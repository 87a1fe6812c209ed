#pragma once
// Removes its object once `lifetime` seconds of scaled time have passed (a fragment's end).
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class FragmentLifetime : public Component {
 public:
  float lifetime = 4.f;  // seconds of scaled time

  void Update() override;
  static void Describe(TypeBuilder& t);

 private:
  float age_ = 0.f;
};

}  // namespace hw
