#pragma once
// The arcade model's input driver: every frame it feeds the "Vertical" axis to the thrust and the
// "Horizontal" axis to the steering of the GOdrive on its object (both clamped by the properties).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GOdrive;

class GUIDEdrive : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  Ref<GOdrive> vechileGUIDE;
};

}  // namespace hw
