// Ray-cast wheels: suspension from a spring and damper, tyre grip from the wheel's spin.
//
// Each step, per grounded wheel: the motor spins the wheel up and the brake slows it; then one
// impulse along the tyre brings the tyre's surface speed and the ground speed together, limited by
// grip (friction coefficient times the suspension load). When the motor asks for more than the
// grip gives, the wheel keeps spinning faster than the ground: the tyres burn. Across the tyre,
// an impulse removes the sideways sliding within what grip is left.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/RayFilter.h"

namespace hw {

struct WheelSolver {
  static void Step(physics_detail::WorldImpl& world, physics_detail::BodyRec& br, float dt);
};

using namespace physics_detail;

namespace {
constexpr float kRollInfluence = 0.3f;
constexpr float kGripSlip = 1.f;     // units/s of slip up to which a tyre has full grip
constexpr float kSlideSlip = 4.f;    // units/s of slip from which it slides
constexpr float kSlidingGrip = 0.7f; // share of the grip left when sliding
}  // namespace

void WheelSolver::Step(WorldImpl& I, BodyRec& br, float dt) {
  btRigidBody& b = *br.body;
  const Transform& frame = br.rb->transform();
  Vec3 up = frame.up();
  Vec3 forward = frame.forward();

  struct Probe {
    WheelCollider* wheel;
    ColliderRec* ground;
    Vec3 point, normal;
    float load;
  };
  std::vector<Probe> probes;
  probes.reserve(br.wheels.size());
  int grounded = 0;
  for (ColliderRec* cr : br.wheels) {
    WheelCollider& w = *cr->wheel;
    Vec3 top = w.transform().position();
    float travel = std::max(w.suspensionDistance, 0.f);
    float len = travel + std::max(w.radius, 0.01f);
    FilteredClosestRay cb(I, Layers::kAll, false, &br);
    CastRay(I, ToBt(top), ToBt(top - up * len), cb);
    Probe p{&w, cb.hitCollider, Vec3(0.f), Vec3(0.f), 0.f};
    if (cb.hitCollider) {
      float d = cb.hitFraction * len;
      w.compression_ = std::clamp(len - d, 0.f, travel);
      p.point = top - up * d;
      btVector3 n = cb.hitNormal;
      p.normal = n.length2() > 0 ? FromBt(n.normalized()) : up;
      // The damper reads how fast the mount closes on the ground surface now (not along the
      // body's axis, which a fast vehicle with a slight pitch would read as a bump). It may stop
      // that motion but never reverse it: four explicit dampers on one body would overshoot.
      btVector3 rel = ToBt(p.point) - b.getCenterOfMassPosition();
      float facing = std::max(glm::dot(up, p.normal), 0.2f);
      float closing = -glm::dot(FromBt(b.getVelocityInLocalPoint(rel)), p.normal) / facing;
      float spring = w.suspensionSpring * w.compression_;
      float damper = w.suspensionDamper * closing;
      float stopAll = std::abs(closing) / (b.computeImpulseDenominator(ToBt(p.point), ToBt(up)) * 4.f * dt);
      damper = std::clamp(damper, -stopAll, stopAll);
      p.load = std::max(0.f, spring + damper);
      ++grounded;
    } else {
      w.compression_ = 0.f;
    }
    probes.push_back(p);
  }

  // All springs push first, so that grip sees the body's motion after the whole suspension acted
  // (one wheel's push alone tips the body and would read as sideways sliding at the next wheel).
  for (Probe& p : probes)
    if (p.ground) b.applyImpulse(ToBt(up * (p.load * dt)), ToBt(p.point) - b.getCenterOfMassPosition());

  // Every tyre works out its grip from the same motion, each taking its share of the body; the
  // impulses go in together (one after another, each would see the others' effect as sliding).
  struct Grip {
    btVector3 impulse, arm;
  };
  std::vector<Grip> grip;
  grip.reserve(probes.size());
  for (Probe& p : probes) {
    WheelCollider& w = *p.wheel;
    float r = std::max(w.radius, 0.01f);
    float inertia = std::max(0.5f * w.mass * r * r, 0.01f);
    w.spin_ += w.motorTorque / inertia * dt;
    float brakeStep = std::max(0.f, w.brakeTorque) / inertia * dt;
    w.spin_ = std::abs(w.spin_) <= brakeStep ? 0.f : w.spin_ - std::copysign(brakeStep, w.spin_);
    w.grounded_ = p.ground != nullptr;
    if (!p.ground) {
      if (w.maxMotorSpin > 0.f && w.motorTorque != 0.f) w.spin_ = std::clamp(w.spin_, -w.maxMotorSpin, w.maxMotorSpin);
      w.hit_ = WheelHit{};
      w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt * math::kRad2Deg, 360.f);
      continue;
    }
    Vec3 n = p.normal;
    Vec3 heading = math::AngleAxis(w.steerAngle, up) * forward;
    Vec3 f = heading - n * glm::dot(heading, n);
    f = glm::length(f) > 1e-6f ? glm::normalize(f) : forward;
    Vec3 s = glm::normalize(glm::cross(n, f));
    btVector3 rel = ToBt(p.point) - b.getCenterOfMassPosition();

    // Grip acts at the contact point, but as if raised toward the centre of mass: a tyre's side
    // force tipping the whole body over at every turn would make vehicles roll far too easily.
    Vec3 arm = FromBt(rel);
    arm -= up * (glm::dot(arm, up) * (1.f - kRollInfluence));
    btVector3 gripArm = ToBt(arm);
    Vec3 vc = FromBt(b.getVelocityInLocalPoint(gripArm));  // where the grip acts, so it can cancel it
    float vLong = glm::dot(vc, f), vLat = glm::dot(vc, s);
    float share = static_cast<float>(grounded);
    btVector3 gripPoint = b.getCenterOfMassPosition() + gripArm;
    float kf = b.computeImpulseDenominator(gripPoint, ToBt(f)) * share;
    float ks = b.computeImpulseDenominator(gripPoint, ToBt(s)) * share;

    // A tyre spinning or skidding on the road grips less than one that rolls (sliding friction).
    float slide = std::clamp((std::abs(w.spin_ * r - vLong) - kGripSlip) / (kSlideSlip - kGripSlip), 0.f, 1.f);
    float gripFactor = 1.f - (1.f - kSlidingGrip) * slide;
    float maxLong = std::max(0.f, w.forwardFriction) * gripFactor * p.load * dt;
    float jLong = std::clamp((w.spin_ * r - vLong) / (r * r / inertia + kf), -maxLong, maxLong);
    w.spin_ -= jLong * r / inertia;
    if (w.maxMotorSpin > 0.f && w.motorTorque != 0.f && std::abs(w.spin_) > w.maxMotorSpin &&
        (w.spin_ > 0.f) == (w.motorTorque > 0.f))
      w.spin_ = std::copysign(w.maxMotorSpin, w.spin_);

    float maxSide = std::max(0.f, w.sidewaysFriction) * gripFactor * p.load * dt;
    if (maxLong > 0.f) maxSide *= std::sqrt(std::max(0.f, 1.f - (jLong / maxLong) * (jLong / maxLong)) * 0.75f + 0.25f);
    float jSide = ks > 0.f ? std::clamp(-vLat / ks, -maxSide, maxSide) : 0.f;

    grip.push_back({ToBt(f * jLong + s * jSide), gripArm});

    w.hit_.point = p.point;
    w.hit_.normal = n;
    w.hit_.forwardDir = f;
    w.hit_.sidewaysDir = s;
    w.hit_.force = p.load;
    w.hit_.forwardSlip = w.spin_ * r - vLong;
    w.hit_.sidewaysSlip = vLat;
    w.hit_.collider = Ref<Collider>(p.ground->collider);
    w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt * math::kRad2Deg, 360.f);
  }
  for (const Grip& g : grip) b.applyImpulse(g.impulse, g.arm);
}

void WorldImpl::StepWheels(BodyRec& br, float dt) { WheelSolver::Step(*this, br, dt); }

}  // namespace hw
