#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hw {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++version_;
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = math::Normalize(q);
  ++version_;
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  ++version_;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? math::Normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& pos, const Quat& rot) {
  SetPosition(pos);
  SetRotation(rot);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  Vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
  Transform* par = parent();
  return par ? par->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  Transform* par = parent();
  Vec3 inParent = par ? par->InverseTransformPoint(p) : p;
  Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::TransformVector(const Vec3& v) const {
  Vec3 local = localRotation_ * (localScale_ * v);
  Transform* par = parent();
  return par ? par->TransformVector(local) : local;
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.f), localScale_);
  Transform* par = parent();
  return par ? par->localToWorldMatrix() * local : local;
}

void Transform::Translate(const Vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
  else
    SetRotation(math::AngleAxis(degrees, axis) * rotation());
}

void Transform::Rotate(const Vec3& euler, Space space) {
  Quat q = math::Euler(euler);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  Vec3 pos = position();
  Quat rot = rotation();
  gameObject()->engine().Reparent(*gameObject(), newParent ? newParent->gameObject() : nullptr);
  if (worldPositionStays) SetPositionAndRotation(pos, rot);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* o = gameObject()->Find(path);
  return o ? &o->transform() : nullptr;
}

}  // namespace hw
