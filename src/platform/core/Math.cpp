/*
 * Computes interpolation, limited steps and angle conversions for scalars, vectors and quaternions
 * as functions that keep no state. The blends limit t through Clamp01, and the angle blend finds
 * its shorter way through Repeat and DeltaAngle. Degenerate input, such as a zero axis or parallel
 * directions, is caught before it reaches a division or a normalise.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace hw::math {

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself within maxDelta makes repeated steps land exactly instead of
  // swinging around it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

// floor makes negative values wrap upward: -30 with length 360 gives -30 + 360 = 330. The clamp
// keeps rounding error inside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is already
  // 20. Exactly 180 stays positive.
  if (d > 180.f) d -= 360.f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp; for x >= 0 it stays between 0 and 1.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float d = current - target;
  float k = (velocity + omega * d) * deltaTime;
  velocity = (velocity - omega * k) * e;
  float result = target + (d + k) * e;
  // True when the result has passed the target: going from 0 to 10, a result of 10.2 makes both
  // sides true, so it snaps to 10 and stops.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDistance || len == 0.f) return target;
  return current + d / len * maxDistance;
}

float Angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the cosine slightly past 1, where acos gives NaN.
  float c = Clamp(glm::dot(from, to) / denom, -1.f, 1.f);
  return std::acos(c) * kRad2Deg;
}

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude) {
  float curLen = glm::length(current);
  float tgtLen = glm::length(target);
  // A vector of almost no length has no direction to turn, so it moves in a straight line instead.
  if (curLen < 1e-6f || tgtLen < 1e-6f) return MoveTowards(current, target, maxMagnitude);
  Vec3 a = current / curLen;
  Vec3 b = target / tgtLen;
  float angle = std::acos(Clamp(glm::dot(a, b), -1.f, 1.f));
  float newLen = MoveTowards(curLen, tgtLen, maxMagnitude);
  if (angle < 1e-6f) return b * newLen;
  float turn = std::min(angle, maxRadians);
  Vec3 axis = glm::cross(a, b);
  if (glm::length(axis) < 1e-6f) {  // opposite directions: any perpendicular axis will do
    axis = glm::cross(a, std::fabs(a.x) < 0.9f ? kRight : kUp);
  }
  axis = glm::normalize(axis);
  Vec3 dir = glm::angleAxis(turn, axis) * a;
  return glm::normalize(dir) * newLen;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat Euler(const Vec3& deg) {
  return AngleAxis(deg.y, kUp) * AngleAxis(deg.x, kRight) * AngleAxis(deg.z, kForward);
}

namespace {
float Wrap360(float a) {
  float r = std::fmod(a, 360.f);
  if (r < 0.f) r += 360.f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must read as 0.
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

Vec3 EulerAngles(const Quat& qIn) {
  // R = Ry * Rx * Rz. Row-major element names below: mRC.
  Quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  // In this product m12 is -sin(x), so X comes straight from asin.
  float m12 = m[2][1];
  float sx = Clamp(-m12, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Past about 89.2 degrees of X the elements used for Y and Z shrink toward zero and no longer
  // separate the two turns.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);  // m02, m22
    z = std::atan2(m[0][1], m[1][1]);  // m10, m11
  } else {
    // Gimbal lock: put the whole turn into Y.
    z = 0.f;
    y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return kIdentity;
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {  // forward parallel to up: pick any right axis
    r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kRight, f);
  }
  r = glm::normalize(r);
  // The second cross product gives an up square to both other axes, so the caller's up only sets
  // the roll.
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat Normalize(const Quat& q) {
  float len = glm::length(q);
  if (len < 1e-12f) return kIdentity;
  return q / len;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Lerp(const Quat& a, const Quat& bIn, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign on a negative dot product takes the shorter
  // way.
  Quat b = glm::dot(a, bIn) < 0.f ? -bIn : bIn;
  Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return Normalize(r);
}

float Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // Rotations within about 0.16 degrees count as equal and give exactly 0, which RotateTowards
  // tests before it divides by the angle.
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.f) return to;
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace hw::math
