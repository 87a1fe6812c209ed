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
    I.world->rayTest(ToBt(top), ToBt(top - up * len), cb);
    Probe p{&w, cb.hitCollider, Vec3(0.f), Vec3(0.f), 0.f};
    float before = w.compression_;
    if (cb.hitCollider) {
      float d = cb.hitFraction * len;
      w.compression_ = std::clamp(len - d, 0.f, travel);
      p.point = top - up * d;
      btVector3 n = cb.hitNormal;
      p.normal = n.length2() > 0 ? FromBt(n.normalized()) : up;
      float spring = w.suspensionSpring * w.compression_;
      float damper = w.suspensionDamper * (w.compression_ - before) / dt;
      p.load = std::max(0.f, spring + damper);
      ++grounded;
    } else {
      w.compression_ = 0.f;
    }
    probes.push_back(p);
  }

  for (Probe& p : probes) {
    WheelCollider& w = *p.wheel;
    float r = std::max(w.radius, 0.01f);
    float inertia = std::max(0.5f * w.mass * r * r, 0.01f);
    w.spin_ += w.motorTorque / inertia * dt;
    float brakeStep = std::max(0.f, w.brakeTorque) / inertia * dt;
    w.spin_ = std::abs(w.spin_) <= brakeStep ? 0.f : w.spin_ - std::copysign(brakeStep, w.spin_);
    w.grounded_ = p.ground != nullptr;
    if (!p.ground) {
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

    b.applyImpulse(ToBt(up * (p.load * dt)), rel);

    Vec3 vc = FromBt(b.getVelocityInLocalPoint(rel));
    float vLong = glm::dot(vc, f), vLat = glm::dot(vc, s);
    float share = static_cast<float>(grounded);
    float kf = b.computeImpulseDenominator(ToBt(p.point), ToBt(f)) * share;
    float ks = b.computeImpulseDenominator(ToBt(p.point), ToBt(s)) * share;

    float maxLong = std::max(0.f, w.forwardFriction) * p.load * dt;
    float jLong = std::clamp((w.spin_ * r - vLong) / (r * r / inertia + kf), -maxLong, maxLong);
    w.spin_ -= jLong * r / inertia;

    float maxSide = std::max(0.f, w.sidewaysFriction) * p.load * dt;
    if (maxLong > 0.f) maxSide *= std::sqrt(std::max(0.f, 1.f - (jLong / maxLong) * (jLong / maxLong)) * 0.75f + 0.25f);
    float jSide = ks > 0.f ? std::clamp(-vLat / ks, -maxSide, maxSide) : 0.f;

    b.applyImpulse(ToBt(f * jLong + s * jSide), rel);

    w.hit_.point = p.point;
    w.hit_.normal = n;
    w.hit_.forwardDir = f;
    w.hit_.sidewaysDir = s;
    w.hit_.force = p.load;
    w.hit_.forwardSlip = w.spin_ * r - vLong;
    w.hit_.sidewaysSlip = vLat;
    w.hit_.collider = p.ground->collider;
    w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt * math::kRad2Deg, 360.f);
  }
}

void WorldImpl::StepWheels(BodyRec& br, float dt) { WheelSolver::Step(*this, br, dt); }

}  // namespace hw
