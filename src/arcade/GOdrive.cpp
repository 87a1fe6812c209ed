/*
 * Moves an arcade vehicle by rewriting its rigid body's velocity and rotation in each physics
 * step. Start finds the body, colliders and pivots by path, and the rest copes with missing
 * wheels. A physics step probes the ground, applies thrust or the airborne push, bleeds off
 * sideways speed, measures the forward speed, then steers and spins the wheels. That order
 * matters: thrust works with the speed measured in the step before, while steering and wheel spin
 * use the velocity this step has just produced.
 */
#include "arcade/GOdrive.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace hw {

namespace {
constexpr float kMphPerUnit = 2.237f;  // one world unit per second in miles per hour
constexpr float kAirFall = 20.f;       // extra downward acceleration in the air, units/s²
constexpr float kAirMomentumTime = 0.25f;

// A missing object gives an empty reference, which callers test before use. A Transform is taken
// from the object directly instead of being looked up as a component.
template <class T>
Ref<T> FindOn(GameObject& root, const char* path) {
  GameObject* o = root.Find(path);
  if (!o) return {};
  if constexpr (std::is_same_v<T, Transform>)
    return Ref<Transform>(&o->transform());
  else
    return Ref<T>(o->GetComponent<T>());
}
}  // namespace

Vec3 GOdrive::Velocity() const { return physicsBody ? physicsBody->velocity() : Vec3(0.f); }

void GOdrive::SetVelocity(const Vec3& v) {
  if (physicsBody) physicsBody->SetVelocity(v);
}

void GOdrive::Start() {
  GameObject& self = *gameObject();
  physicsBody = Ref<Rigidbody>(self.GetComponent<Rigidbody>());
  if (physicsBody) physicsBody->centerOfMass = Vec3(0.f, -0.25f, 0.f);
  wheelColliderFrontLeft = FindOn<WheelCollider>(self, "WheelColliders/FrontLeft");
  wheelColliderFrontRight = FindOn<WheelCollider>(self, "WheelColliders/FrontRight");
  wheelColliderRearLeft = FindOn<WheelCollider>(self, "WheelColliders/RearLeft");
  wheelColliderRearRight = FindOn<WheelCollider>(self, "WheelColliders/RearRight");
  // Without a collider the radius stays 0, which the wheel spin checks for before dividing.
  if (wheelColliderFrontLeft) myFrontWheelRadius = wheelColliderFrontLeft->radius;
  if (wheelColliderRearLeft) myRearWheelRadius = wheelColliderRearLeft->radius;
  frontLeftSteering_ = FindOn<Transform>(self, "FrontLeftSteering");
  frontRightSteering_ = FindOn<Transform>(self, "FrontRightSteering");
  spinPivots_[0] = FindOn<Transform>(self, "FrontLeftSteering/FrontLeftRotation");
  spinPivots_[1] = FindOn<Transform>(self, "FrontRightSteering/FrontRightRotation");
  spinPivots_[2] = FindOn<Transform>(self, "RearLeftSteering/RearLeftRotation");
  spinPivots_[3] = FindOn<Transform>(self, "RearRightSteering/RearRightRotation");
}

// Every probe writes to the one shared `hit`, so a caller must read its result before the next
// probe.
bool GOdrive::Probe(const Vec3& origin, const Vec3& direction, float length) {
  return Physics::Raycast(engine(), origin, direction, hit, length);
}

// ---------------------------------------------------------------- wheel placement, every frame

void GOdrive::PlaceWheel(Transform* drawn, WheelCollider* collider) {
  if (!drawn || !collider) return;
  Vec3 up = drawn->up();
  // The ray starts at the drawn wheel and reaches the suspension travel plus one radius. On a
  // strike the wheel's centre goes one radius above the ground, so a 0.4 wheel sits 0.4 above the
  // point struck. Otherwise it returns to the collider, and the next ray starts there.
  if (Probe(drawn->position(), -up, collider->suspensionDistance + collider->radius))
    drawn->SetPosition(hit.point + up * collider->radius);
  else
    drawn->SetPosition(collider->transform().position());
}

void GOdrive::Update() {
  PlaceWheel(frontLeftWheelTransform.get(), wheelColliderFrontLeft.get());
  PlaceWheel(frontRightWheelTransform.get(), wheelColliderFrontRight.get());
  PlaceWheel(rearLeftWheelTransform.get(), wheelColliderRearLeft.get());
  PlaceWheel(rearRightWheelTransform.get(), wheelColliderRearRight.get());
}

// ---------------------------------------------------------------- the physics step

void GOdrive::FixedUpdate() {
  if (!physicsBody) return;
  float dt = time().deltaTime();
  Transform& t = transform();

  // 1. Ground probe origins, between each axle's drawn wheels and a little below them.
  Transform *fl = frontLeftWheelTransform.get(), *fr = frontRightWheelTransform.get();
  Transform *rl = rearLeftWheelTransform.get(), *rr = rearRightWheelTransform.get();
  if (fl && fr)
    myWheelRayCastLocationFront = (fr->position() + fl->position()) * 0.5f - Vec3(0, 0.5f * myFrontWheelRadius, 0);
  if (rl && rr)
    myWheelRayCastLocationRear = (rr->position() + rl->position()) * 0.5f - Vec3(0, 0.5f * myRearWheelRadius, 0);

  // 2. Grounded when both probes strike; the rear is only asked when the front strikes.
  Vec3 down = -t.up();
  // The origin is already half a radius below the wheel centres, so on level ground the ray ends
  // two radii below them: with a radius of 0.4 it starts 0.2 down and reaches 0.8 down.
  if (!Probe(myWheelRayCastLocationFront, down, 1.5f * myFrontWheelRadius))
    isGrounded = false;
  else
    isGrounded = Probe(myWheelRayCastLocationRear, down, 1.5f * myRearWheelRadius);

  if (isGrounded) {
    // 3. Drive; in the air the push starts from the thrust last applied on the ground.
    ApplyThrust(dt);
    thrust_myAirMomentum = myCalculatedThrust;
  } else {
    // 4. A decaying forward push and a faster fall.
    myAirMomentum = math::SmoothDamp(myAirMomentum, 0.f, thrust_myAirMomentum, kAirMomentumTime, dt);
    // `accel` is set only in ApplyThrust, so the air push uses its last value from the ground,
    // which is 0 if the vehicle was then at top speed.
    SetVelocity(Velocity() + t.forward() * accel * myAirMomentum * dt);
    SetVelocity(Velocity() + Vec3(0.f, -kAirFall, 0.f) * dt);
  }

  // 5. Lateral grip bleeds off sideways velocity.
  myLocalVelocity = t.InverseTransformDirection(Velocity());
  // Only the sideways part is used, so forward and vertical speed are untouched. Traction 0.7
  // gives a coefficient of 3.8: sliding at 2 units/s, a 0.02 s step takes off 0.152.
  myDrag = t.TransformDirection(Vec3(math::Lerp(1.f, 5.f, traction) * myLocalVelocity.x, 0.f, 0.f));
  SetVelocity(Velocity() - myDrag * dt);

  // 6. Signed forward speed.
  myLocalVelocity = t.InverseTransformDirection(Velocity());
  currentMPH = myLocalVelocity.z * kMphPerUnit;

  // 7.
  ApplySteering(dt);

  // 8. Spin all four wheels with the forward speed (all with the front radius).
  wheelRotationFront = myFrontWheelRadius > 0.f ? myLocalVelocity.z / myFrontWheelRadius * dt * 57.29578f : 0.f;
  for (auto& pivot : spinPivots_)
    if (Transform* p = pivot.get()) p->Rotate(math::kRight, wheelRotationFront, Space::Self);
}

void GOdrive::ApplyThrust(float dt) {
  // The floor keeps an `accelTime` of 0 from giving the smoothing no time to work with.
  float smoothing = std::max(0.01f, accelTime);
  // This is where the speed limits take effect: with a top speed of 85, thrust accelerates only
  // between -42.5 and 85 mph and drops to nothing outside that range.
  accel = (-0.5f * topSpeedMPH < currentMPH && currentMPH < topSpeedMPH) ? topSpeedMPH : 0.f;
  // The flags remember a build-up between steps. Forward starts above 0.15 thrust and ends below
  // 0.1, so an input of 0.12 keeps whatever state it had and does not flicker.
  if (thrust < 0.1f) buildingMomentum = false;
  if (thrust > 0.1f) buildingReverseMomentum = false;
  if (thrust < -0.15f && currentMPH > topSpeedMPH * 0.5f * 0.9f) buildingReverseMomentum = true;
  if (currentMPH < topSpeedMPH * 0.5f * -0.9f) buildingReverseMomentum = false;
  if (thrust > 0.15f && currentMPH < 0.9f * topSpeedMPH) buildingMomentum = true;

  auto reverseRule = [&] {
    if (buildingReverseMomentum) {
      myCalculatedThrust = math::SmoothDamp(myCalculatedThrust, -1.f, thrust_CurrentVelocity, smoothing, dt);
    } else {
      myCalculatedThrust = thrust;
      // Following the input directly clears the smoothing rate, so the next build-up does not
      // inherit an old slope.
      thrust_CurrentVelocity = 0.f;
    }
  };
  if (currentMPH > 0.9f * topSpeedMPH) {
    buildingMomentum = false;
    reverseRule();
  } else if (buildingMomentum) {
    // The target is full thrust, not the input: holding 0.2 still builds up towards 1.
    myCalculatedThrust = math::SmoothDamp(myCalculatedThrust, 1.f, thrust_CurrentVelocity, smoothing, dt);
  } else {
    reverseRule();
  }
  // The top speed number doubles as the acceleration scale: 85 at full thrust gives 170 units/s²,
  // or 3.4 units/s in a 0.02 s step.
  SetVelocity(Velocity() + transform().forward() * (2.f * accel) * myCalculatedThrust * dt);
}

void GOdrive::ApplySteering(float dt) {
  steerAngle = steer * maximumSteeringAngle;
  Quat wanted = math::AngleAxis(steerAngle, math::kUp);
  // Done before the grounded test, so the front wheels turn in the air too. Each step closes part
  // of the gap, 6% at 0.02 s.
  for (Transform* pivot : {frontRightSteering_.get(), frontLeftSteering_.get()})
    if (pivot) pivot->SetLocalRotation(math::Lerp(pivot->localRotation(), wanted, 3.f * dt));
  if (!isGrounded) return;
  Vec3 v = Velocity();
  // Below about 0.32 units/s the body is not turned, so a parked vehicle does not spin on the
  // spot.
  if (glm::dot(v, v) > 0.1f) {
    myLocalVelocity = transform().InverseTransformDirection(v);
    // Reversing flips the yaw, as with a real car. The angle is worked out afresh on each call, so
    // the flip does not build up.
    steerAngle *= math::Sign(myLocalVelocity.z);
    // Full steering at 40 degrees turns the body 1.6 degrees in a 0.02 s step, or 80 degrees per
    // second. FixedUpdate has already returned if there is no body.
    physicsBody->MoveRotation(transform().rotation() * math::AngleAxis(2.f * steerAngle * dt, math::kUp));
  }
}

// Registers the scene-set fields only; the running state of the model is left out.
void GOdrive::Describe(TypeBuilder& t) {
  t.Field("topSpeedMPH", &GOdrive::topSpeedMPH)
      .Field("accelTime", &GOdrive::accelTime)
      .Field("traction", &GOdrive::traction)
      .Field("frontLeftWheelTransform", &GOdrive::frontLeftWheelTransform)
      .Field("frontRightWheelTransform", &GOdrive::frontRightWheelTransform)
      .Field("rearLeftWheelTransform", &GOdrive::rearLeftWheelTransform)
      .Field("rearRightWheelTransform", &GOdrive::rearRightWheelTransform)
      .Field("maximumSteeringAngle", &GOdrive::maximumSteeringAngle)
      .Field("offTrackDragMultiplier", &GOdrive::offTrackDragMultiplier);
}

}  // namespace hw
