#pragma once
// On a trigger zone around a truck's load: the run ends when an object tagged "cargo" leaves it.
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class CargoCrash : public Component {
 public:
  void OnTriggerExit(Collider& other) override;

  static void Describe(TypeBuilder&) {}
};

}  // namespace hw
