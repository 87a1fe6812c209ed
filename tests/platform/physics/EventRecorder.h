#pragma once
// A component that writes every trigger and collision event it receives into a shared log.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace hw::test {

struct EventRecorder : Component {
  std::vector<std::string>* log = nullptr;
  float lastImpactSpeed = -1.f;

  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastImpactSpeed = glm::length(c.relativeVelocity);
    if (log) log->push_back(gameObject()->name + " hit " + c.collider->gameObject()->name);
  }
  void Write(const char* what, Collider& other) {
    if (log) log->push_back(gameObject()->name + " " + what + " " + other.gameObject()->name);
  }
};

// Moves its object along +X by `speed` units per second in FixedUpdate (a kinematic driver).
struct FixedMover : Component {
  float speed = 5.f;
  void FixedUpdate() override { transform().Translate(Vec3(speed * time().deltaTime(), 0, 0), Space::World); }
};

}  // namespace hw::test
