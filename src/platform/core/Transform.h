#pragma once
// Position, rotation and scale of a GameObject, local to its parent; world values go through the parent chain.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

enum class Space { Self, World };

class Transform : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(math::Euler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(math::Euler(deg)); }

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 up() const { return rotation() * math::kUp; }
  Vec3 right() const { return rotation() * math::kRight; }

  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::kUp);
  void LookAt(const Transform& target, const Vec3& worldUp = math::kUp) { LookAt(target.position(), worldUp); }

  Transform* parent() const;
  // Keeps the world pose by default, as reparenting an object in the editor does.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;

  // Bumped whenever this transform's local values change; consumers of world poses (physics,
  // rendering) compare it with what they saw last.
  uint64_t version() const { return version_; }

 private:
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  uint64_t version_ = 0;

  // World values, worked out through the parent chain when first asked for and kept until this
  // transform or one above it changes, or it moves to another parent. Each fill gets a new
  // stamp from one process-wide counter, so a child sees that its parent's values changed (even
  // when a new parent took the old one's memory) by comparing stamps. The matrix is worked out
  // only when asked for: a moving object's rotation is read every step, its matrix seldom.
  struct WorldCache {
    uint64_t stamp = 0;  // 0: never filled
    uint64_t version = 0;
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    bool hasMatrix = false;
    Mat4 matrix{1.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
  };
  const WorldCache& World() const;
  const Mat4& WorldMatrix() const;
  const Mat4& FilledMatrix() const;  // WorldMatrix() once World() has checked the chain
  mutable WorldCache world_;
};

}  // namespace hw
