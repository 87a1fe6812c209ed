/*
 * Turns camera settings into matrices and converts between screen pixels and world space. Enabled
 * cameras sit in the RenderWorld's list, which the main camera lookup searches. Both pixel
 * conversions build on the same view and projection matrices and the same viewport rectangle, so
 * they must change together.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/RenderWorld.h"

namespace hw {

Camera* Camera::Main(Engine& engine) {
  auto& cams = engine.services().Get<RenderWorld>().cameras;
  // The tag wins over list order; a camera drawing into a texture is passed over in both loops,
  // even when tagged.
  for (Camera* c : cams)
    if (c->gameObject()->CompareTag("MainCamera") && c->targetTexture.empty()) return c;
  for (Camera* c : cams)
    if (c->targetTexture.empty()) return c;
  return nullptr;
}

Vec2 Camera::targetPixels() const {
  if (!targetTexture.empty()) return targetSize;
  return engine().services().Get<RenderWorld>().screenSize;
}

float Camera::aspect() const {
  // The viewport's z and w are fractions of the target: half the width of 1920x1080 gives
  // 960/1080, about 0.89.
  Vec2 px = targetPixels() * Vec2(viewport.z, viewport.w);
  return px.y > 0 ? px.x / px.y : 1.f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  Vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(farClipPlane); }

Mat4 Camera::ProjectionMatrix(float farPlane) const {
  // Keeps near above zero and far beyond near, since equal planes would make the projection divide
  // by zero.
  float n = std::max(nearClipPlane, 1e-4f), f = std::max(farPlane, n + 1e-3f);
  if (orthographic) {
    // orthographicSize is half the view's height: 5 shows 10 units from bottom to top.
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), n, f);
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  Vec2 px = targetPixels();
  Vec2 origin = px * Vec2(viewport.x, viewport.y), size = px * Vec2(viewport.z, viewport.w);
  // Pixel y counts upward from the bottom edge. On a full 800x600 viewport, (200, 150) becomes
  // (-0.5, -0.5).
  Vec2 ndc = (p - origin) / glm::max(size, Vec2(1.f)) * 2.f - 1.f;
  Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // Depths -1 and 1 are the near and far planes in this projection, so the ray starts on the near
  // plane, not at the eye.
  Vec4 a = inv * Vec4(ndc, -1.f, 1.f), b = inv * Vec4(ndc, 1.f, 1.f);
  Vec3 na = Vec3(a) / a.w, fb = Vec3(b) / b.w;
  Ray r;
  r.origin = na;
  Vec3 d = fb - na;
  r.direction = glm::length(d) > 0 ? glm::normalize(d) : transform().forward();
  return r;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.f);
  Vec2 px = targetPixels();
  Vec2 origin = px * Vec2(viewport.x, viewport.y), size = px * Vec2(viewport.z, viewport.w);
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  Vec2 ndc = Vec2(clip) / w;
  // z is the distance along the view direction in world units, negative behind the camera, where x
  // and y come out mirrored under perspective.
  float z = glm::dot(world - transform().position(), transform().forward());
  return Vec3(origin + (ndc * 0.5f + 0.5f) * size, z);
}

void Camera::OnEnable() {
  if (!targetTexture.empty())
    target_ = engine().services().Get<RenderTargets>().Get(targetTexture, static_cast<int>(targetSize.x),
                                                           static_cast<int>(targetSize.y));
  RenderWorld::Add(engine().services().Get<RenderWorld>().cameras, this);
}

void Camera::OnDisable() { RenderWorld::Remove(engine().services().Get<RenderWorld>().cameras, this); }

void Camera::Describe(TypeBuilder& t) {
  t.Field("clearColor", &Camera::clearColor)
      .Field("clear", &Camera::clear)
      .Field("sky", &Camera::sky)
      .Field("horizonColor", &Camera::horizonColor)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("viewport", &Camera::viewport)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("targetSize", &Camera::targetSize, AtMost{Camera::kMaxTargetSize})
      .Field("cullingMask", &Camera::cullingMask);
}

bool ScreenPointToWorldRay(Engine& engine, Vec2 screenPoint, Ray& out) {
  Camera* c = Camera::Main(engine);
  // Without a main camera, `out` is left untouched.
  if (!c) return false;
  out = c->ScreenPointToRay(screenPoint);
  return true;
}

}  // namespace hw
