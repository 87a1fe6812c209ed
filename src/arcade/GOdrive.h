#pragma once
// The arcade drive model: a self-contained ray-cast vehicle that drives by changing its rigid
// body's velocity and rotation directly in each physics step (smoothed thrust with a top speed in
// miles per hour, a reverse limit of half of it, lateral grip, yaw steering while grounded, a
// decaying push and extra fall in the air) and places its drawn wheels on the ground every frame.
// The vehicle object carries a Rigidbody and four WheelColliders under "WheelColliders/...", the
// steering pivots "FrontLeftSteering"/"FrontRightSteering" and the spin pivots below them.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace hw {

class Rigidbody;
class Transform;
class TypeBuilder;
class WheelCollider;

class GOdrive : public Component {
 public:
  // Scene-set.
  float topSpeedMPH = 85.f;  // miles per hour; also the thrust acceleration scale
  float accelTime = 3.f;     // seconds of smoothing of the thrust build-up
  float traction = 0.7f;     // lateral grip, 0..1 (blends the coefficient from 1 to 5)
  Ref<Transform> frontLeftWheelTransform;
  Ref<Transform> frontRightWheelTransform;
  Ref<Transform> rearLeftWheelTransform;
  Ref<Transform> rearRightWheelTransform;
  float maximumSteeringAngle = 40.f;  // degrees at full steering
  float offTrackDragMultiplier = 2.f; // kept for scenes; no rule applies it

  float Thrust() const { return thrust; }
  void SetThrust(float v) { thrust = math::Clamp(v, -1.f, 1.f); }
  float Steering() const { return steer; }
  void SetSteering(float v) { steer = math::Clamp(v, -1.f, 1.f); }
  float MPH() const { return currentMPH; }
  bool IsGrounded() const { return isGrounded; }
  bool IsOffRoad() const { return false; }  // nothing sets it
  // Stores both exactly as passed, without the clamping of the properties.
  void Move(float h, float v) {
    thrust = v;
    steer = h;
  }

  // Read-only views of the model's state, for tests and tools.
  float calculatedThrust() const { return myCalculatedThrust; }
  bool buildingForward() const { return buildingMomentum; }
  bool buildingReverse() const { return buildingReverseMomentum; }

  void Start() override;
  void Update() override;       // wheel placement
  void FixedUpdate() override;  // the physics step

  static void Describe(TypeBuilder& t);

 private:
  void PlaceWheel(Transform* drawn, WheelCollider* collider);
  void ApplyThrust(float dt);
  void ApplySteering(float dt);
  bool Probe(const Vec3& origin, const Vec3& direction, float length);
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& v);

  float thrust = 0.f;
  float steer = 0.f;
  float currentMPH = 0.f;
  bool isGrounded = true;
  Ref<Rigidbody> physicsBody;
  Ref<WheelCollider> wheelColliderFrontRight;
  Ref<WheelCollider> wheelColliderFrontLeft;
  Ref<WheelCollider> wheelColliderRearRight;
  Ref<WheelCollider> wheelColliderRearLeft;
  Vec3 myDrag{0.f};
  Vec3 myLocalVelocity{0.f};
  Vec3 myWheelRayCastLocationFront{0.f};
  Vec3 myWheelRayCastLocationRear{0.f};
  float myFrontWheelRadius = 0.f;
  float myRearWheelRadius = 0.f;
  float wheelRotationFront = 0.f;
  float steerAngle = 0.f;
  float myCalculatedThrust = 0.f;
  float myAirMomentum = 0.f;
  float thrust_myAirMomentum = 0.f;
  float thrust_CurrentVelocity = 0.f;
  bool buildingMomentum = false;
  bool buildingReverseMomentum = false;
  float accel = 0.f;
  RaycastHit hit;
  // Pivots found under the vehicle at start.
  Ref<Transform> frontLeftSteering_, frontRightSteering_;
  Ref<Transform> spinPivots_[4];
};

}  // namespace hw
