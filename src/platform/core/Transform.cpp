/*
 * Stores a pose local to the parent and derives the world pose from it when asked. The local
 * setters bump version_, and World() compares that and the parent's stamp with what it saw last,
 * so a change above is noticed by the next reader and nothing is pushed down to children. The
 * world setters convert into the parent's space and end in the local setters, so local values stay
 * the single source.
 */
#include "platform/core/Transform.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hw {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++version_;
}
void Transform::SetLocalRotation(const Quat& q) {
  // Kept at unit length, so repeated Rotate calls don't let rounding errors build up.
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

const Transform::WorldCache& Transform::World() const {
  static std::atomic<uint64_t> stamps{0};
  const Transform* p = parent();
  // The parent is brought up to date first. If it refills, its stamp moves from, say, 7 to 8, and
  // the child's remembered 7 no longer matches, so the child refills too.
  const WorldCache* above = p ? &p->World() : nullptr;
  uint64_t parentStamp = above ? above->stamp : 0;
  if (world_.stamp != 0 && world_.version == version_ && world_.parent == p && world_.parentStamp == parentStamp)
    return world_;
  world_.hasMatrix = false;
  world_.rotation = above ? math::Normalize(above->rotation * localRotation_) : localRotation_;
  // Multiplied axis by axis, so the skew a rotated child gets under an unevenly scaled parent
  // shows only in the matrix.
  world_.scale = above ? above->scale * localScale_ : localScale_;
  world_.version = version_;
  world_.parent = p;
  world_.parentStamp = parentStamp;
  world_.stamp = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
  return world_;
}

const Mat4& Transform::WorldMatrix() const {
  World();  // checks (or refills) this one and every one above it
  return FilledMatrix();
}

// Climbs through the cached parent pointers without checking versions, so calling it without
// World() first could return an outdated matrix.
const Mat4& Transform::FilledMatrix() const {
  if (world_.hasMatrix) return world_.matrix;
  Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.f), localScale_);
  const Transform* p = world_.parent;  // as World() just found it
  world_.matrix = p ? p->FilledMatrix() * local : local;
  world_.hasMatrix = true;
  return world_.matrix;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const { return parent() ? World().rotation : localRotation_; }

Vec3 Transform::lossyScale() const { return parent() ? World().scale : localScale_; }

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

// Applies its own scale, rotation and offset directly and asks only the parent for a matrix, so
// this transform's own matrix need not be built.
Vec3 Transform::TransformPoint(const Vec3& p) const {
  Vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
  Transform* par = parent();
  return par ? Vec3(par->WorldMatrix() * Vec4(local, 1.f)) : local;
}

// Undoes the chain from the root down: first into the parent's space, then offset, rotation and
// scale in the reverse of TransformPoint's order. An axis scaled to 0 can't be undone and gives 0
// instead of a division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  Transform* par = parent();
  Vec3 inParent = par ? par->InverseTransformPoint(p) : p;
  Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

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
  // A target less than a millionth of a unit away gives no usable direction, so the rotation
  // stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Read before the move, because afterwards both would be worked out through the new parent.
  // Scale is not restored with them.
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
