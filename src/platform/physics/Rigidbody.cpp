/*
 * Gives a body one interface whether or not a physics world holds it. While `rec_` is null,
 * velocity reads and writes use the component's own fields and pushes do nothing. With a record,
 * calls go to the Bullet body, except that a kinematic body ignores pushes and reports the
 * velocities kept in its record. Moves write the object first and the Bullet body second, because
 * the body's frame is worked out from the object's transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw {

using namespace physics_detail;

namespace {
// Bullet places a body by its centre of mass, so the object's position is shifted by the scaled
// and rotated `centerOfMass`. With an offset of (0, 1, 0), a scale of 2 and no rotation, the frame
// lies 2 units above `pos`.
btTransform FrameFor(const Rigidbody& rb, const Vec3& pos, const Quat& rot) {
  Vec3 com = rot * (rb.centerOfMass * rb.transform().lossyScale());
  return ToBt(pos + com, rot);
}
}  // namespace

Vec3 Rigidbody::velocity() const {
  if (!rec_) return velocity_;
  return rec_->kinematic ? rec_->kinematicVelocity : FromBt(rec_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& v) {
  velocity_ = v;
  if (rec_ && !rec_->kinematic) rec_->body->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
  if (!rec_) return angularVelocity_;
  return rec_->kinematic ? rec_->kinematicAngular : FromBt(rec_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (rec_ && !rec_->kinematic) rec_->body->setAngularVelocity(ToBt(w));
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * (centerOfMass * transform().lossyScale());
}

// Adds the spin's share at the point: a spin of (0, 1, 0) seen 2 units along +X from the centre
// adds (0, 0, -2).
Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
  return velocity() + glm::cross(angularVelocity(), p - worldCenterOfMass());
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
  if (!rec_ || rec_->kinematic) return;
  btRigidBody& b = *rec_->body;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(f)); break;
    // Bullet divides a force by the body's mass, so multiplying by it first leaves the plain
    // acceleration.
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(f * mass)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + ToBt(f)); break;
  }
}

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) { AddForce(transform().TransformDirection(f), mode); }

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  if (!rec_ || rec_->kinematic) return;
  btRigidBody& b = *rec_->body;
  // Bullet wants the arm from the centre of mass, which is the origin of the body's frame, not the
  // object's position.
  btVector3 rel = ToBt(p) - b.getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force: b.applyForce(ToBt(f), rel); break;
    case ForceMode::Acceleration: b.applyForce(ToBt(f * mass), rel); break;
    case ForceMode::Impulse: b.applyImpulse(ToBt(f), rel); break;
    // Goes in as an impulse rather than straight into the velocity, so that an off-centre push
    // also spins the body.
    case ForceMode::VelocityChange: b.applyImpulse(ToBt(f * mass), rel); break;
  }
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
  if (!rec_ || rec_->kinematic) return;
  btRigidBody& b = *rec_->body;
  switch (mode) {
    case ForceMode::Force: b.applyTorque(ToBt(t)); break;
    // Inverting the inverse inertia gives the world inertia tensor, which turns the wanted angular
    // acceleration into a torque.
    case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * ToBt(t)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(ToBt(t)); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + ToBt(t)); break;
  }
}

void Rigidbody::MovePosition(const Vec3& p) {
  transform().SetPosition(p);
  if (!rec_ || rec_->kinematic) return;  // a kinematic body follows its object at the next step
  btTransform frame = FrameFor(*this, p, transform().rotation());
  rec_->body->setWorldTransform(frame);
  // Bullet interpolates drawn poses from this second transform; left alone, it would still hold
  // the old place.
  rec_->body->setInterpolationWorldTransform(frame);
  rec_->versionSum = VersionSum(transform());
  rec_->lastPos = p;
  rec_->lastPoseRead = false;
}

void Rigidbody::MoveRotation(const Quat& q) {
  transform().SetRotation(q);
  if (!rec_ || rec_->kinematic) return;
  // The object's position stays put, so a body with an offset centre of mass has that centre swing
  // around it.
  btTransform frame = FrameFor(*this, transform().position(), transform().rotation());
  rec_->body->setWorldTransform(frame);
  rec_->body->setInterpolationWorldTransform(frame);
  rec_->versionSum = VersionSum(transform());
  rec_->lastRot = transform().rotation();
  rec_->lastPoseRead = false;
}

void Rigidbody::OnEnable() {
  if (auto* w = engine().services().Find<PhysicsWorld>()) w->Add(*this);
}

void Rigidbody::OnDisable() {
  if (auto* w = engine().services().Find<PhysicsWorld>()) w->Remove(*this);
}

void Rigidbody::Describe(TypeBuilder& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("centerOfMass", &Rigidbody::centerOfMass)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
}

}  // namespace hw
