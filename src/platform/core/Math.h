#pragma once
// Vector and rotation helpers with the engine's conventions: left-handed, Y up, Z forward,
// angles in degrees, Euler angles applied Z, then X, then Y and reported in 0..360.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

float Clamp01(float v);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float MoveTowards(float current, float target, float maxDelta);
float Sign(float v);  // 1 for zero and positive, -1 for negative
float Repeat(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference, -180..180
float LerpAngle(float a, float b, float t);      // interpolates the shorter way round

// Critically damped smoothing toward `target`; `velocity` carries state between calls.
// smoothTime is raised to at least 0.0001; no maximum speed; the result never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float Angle(const Vec3& from, const Vec3& to);  // degrees, 0..180
// Turns `current` toward `target` by at most maxRadians and changes its length by at most maxMagnitude.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude);

Quat AngleAxis(float degrees, const Vec3& axis);
Quat Euler(const Vec3& degrees);           // Z, then X, then Y
Vec3 EulerAngles(const Quat& q);           // each component in 0..360
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);  // identity when forward is zero
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat Lerp(const Quat& a, const Quat& b, float t);   // normalised interpolation, t clamped, shorter way
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);  // degrees
Quat Normalize(const Quat& q);

}  // namespace math
}  // namespace hw
