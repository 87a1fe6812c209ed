#include "scenery/TrafficDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace hw {

void TrafficDriver::Start() {
  if (mode == "loop") mode_ = Mode::Loop;
  else if (mode == "pingpong") mode_ = Mode::PingPong;
  else if (mode == "wrap") mode_ = Mode::Wrap;
  else Debug::LogWarning(gameObject()->Path() + ": TrafficDriver: unknown mode '" + mode + "', driving a loop");
  ReadLane();
  if (length_ <= 0.f) return;
  float period = mode_ == Mode::PingPong ? 2.f * length_ : length_;
  distance_ = std::fmod(std::max(startDistance, 0.f), period);
  Place(0.f, true);
}

void TrafficDriver::ReadLane() {
  points_.clear();
  cumulative_.clear();
  length_ = 0.f;
  if (!lane) return;
  for (auto& child : lane->children())
    if (child->IsAlive()) points_.push_back(child->transform().position());
  if (points_.size() < 2) {
    points_.clear();
    return;
  }
  if (mode_ == Mode::Loop) points_.push_back(points_.front());  // the closing stretch
  cumulative_.push_back(0.f);
  for (size_t i = 1; i < points_.size(); ++i) cumulative_.push_back(cumulative_.back() + glm::length(points_[i] - points_[i - 1]));
  length_ = cumulative_.back();
}

Vec3 TrafficDriver::PointAt(float along, Vec3* direction) const {
  along = std::clamp(along, 0.f, length_);
  size_t i = 1;
  while (i + 1 < points_.size() && cumulative_[i] < along) ++i;
  // Skip zero-length stretches (a waypoint given twice).
  float span = cumulative_[i] - cumulative_[i - 1];
  Vec3 d = points_[i] - points_[i - 1];
  if (direction) *direction = span > 1e-6f ? d / span : Vec3(0.f);
  float t = span > 1e-6f ? (along - cumulative_[i - 1]) / span : 0.f;
  return points_[i - 1] + d * t;
}

void TrafficDriver::FixedUpdate() {
  if (length_ <= 0.f) return;
  float dt = time().deltaTime();
  distance_ += std::max(speed, 0.f) * dt;
  bool wrapped = false;
  switch (mode_) {
    case Mode::Loop: distance_ = std::fmod(distance_, length_); break;
    case Mode::PingPong: distance_ = std::fmod(distance_, 2.f * length_); break;
    case Mode::Wrap:
      if (distance_ >= length_) {
        distance_ = std::fmod(distance_, length_);
        wrapped = true;
      }
      break;
  }
  if (wrapped) {
    // A kinematic body takes its velocity from how far it moved in the step: leaving the world and
    // joining again at the start keeps the jump from striking anything.
    auto* body = gameObject()->GetComponent<Rigidbody>();
    if (body) body->SetEnabled(false);
    Place(dt, true);
    if (body) body->SetEnabled(true);
    return;
  }
  Place(dt, false);
}

void TrafficDriver::Place(float dt, bool snapHeading) {
  bool back = mode_ == Mode::PingPong && distance_ > length_;
  float along = back ? 2.f * length_ - distance_ : distance_;
  Vec3 dir;
  Vec3 at = PointAt(along, &dir);
  if (back) dir = -dir;
  Transform& t = transform();
  // The heading is read before the move: moving leaves it as it was, and the world values the
  // last step worked out still hold, so nothing is worked out again through the parents.
  Quat heading = t.rotation();
  t.SetPosition(at + math::kUp * rideHeight);
  if (glm::length(dir) < 1e-6f) return;
  Quat wanted = math::LookRotation(dir);
  t.SetRotation(snapHeading ? wanted : math::RotateTowards(heading, wanted, turnRate * dt));
}

void TrafficDriver::Describe(TypeBuilder& t) {
  t.Field("lane", &TrafficDriver::lane)
      .Field("speed", &TrafficDriver::speed)
      .Field("mode", &TrafficDriver::mode)
      .Field("startDistance", &TrafficDriver::startDistance)
      .Field("rideHeight", &TrafficDriver::rideHeight)
      .Field("turnRate", &TrafficDriver::turnRate);
}

}  // namespace hw
