#pragma once
// A breakable object (a crate, a fence) with a trigger collider: when the player vehicle drives
// into it, the scene's break sound plays and the fracture component shatters it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class Fracture;
class TypeBuilder;

class Explode : public Component {
 public:
  // Scene-set.
  Ref<Fracture> ex;  // the fracture component that breaks objects (one may serve the whole scene)

  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
