#pragma once
// Drives the vehicle controller on its own object toward a target, as a careful player would: it
// keeps to the straight line from where it took the target (the last checkpoint: the middle of the
// road) by steering at a point ahead on that line, plans its speed so that it reaches the target slow enough for the turn
// toward the one after it, and backs out when it is stuck or has stopped getting closer.
// The app's --autopilot and the level tests point it at the current checkpoint.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hw {

class Transform;
class TypeBuilder;
class VehicleController;

class Autopilot : public Component {
 public:
  Ref<Transform> target;         // where to drive; nothing: the pilot lets go of the controls
  Ref<Transform> next;           // the target after it, to slow down for the turn there; may be unset
  float cruiseSpeed = 60.f;      // km/h on a straight, never above the vehicle's own maximum
  float cornerSpeed = 22.f;      // km/h, the slowest it drives: round a target off the nose, the sharpest bends
  float fullLockAngle = 35.f;    // degrees off the target that give full steering
  float brakingDecel = 4.f;      // units/s² the speed plan brakes with before a turn
  float turnGrip = 4.f;          // units/s² of sideways pull it takes bends with
  float turnRoom = 15.f;         // units from the corner that its arc through a bend may stray
  float lookAhead = 8.f;         // units ahead on the line that the pilot steers at, standing
  float lookAheadSeconds = 0.6f; // and this many seconds of its speed further
  float stuckSeconds = 2.5f;     // seconds barely moving under gas before backing out
  float noProgressSeconds = 10.f;  // seconds without getting closer to the target before backing out
  float reverseSeconds = 1.5f;   // seconds of backing out

  void FixedUpdate() override;
  void OnDisable() override;

  // The speed (km/h) to drive at now: the cruise speed, lowered for a target that lies off the
  // nose, and for a turn at the target that is `distance` units ahead. Angles in degrees.
  float PlannedSpeed(float offNose, float turnAtTarget, float distance, float maximumSpeed) const;

  static void Describe(TypeBuilder& t);

 private:
  void Release(VehicleController& car);
  bool WatchProgress(float distance, float dt);
  Vec3 AimPoint(Vec3 here, Vec3 goal, float speedKmh) const;
  float stuck_ = 0.f;
  float reversing_ = 0.f;
  float closest_ = -1.f;     // nearest the vehicle has come to the current target
  float sinceCloser_ = 0.f;  // seconds since it last came nearer
  const Transform* watched_ = nullptr;
  const Transform* lineTarget_ = nullptr;  // the target whose line is being followed
  Vec3 lineFrom_{0.f};                     // where that line starts
};

}  // namespace hw
