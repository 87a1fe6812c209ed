/*
 * Keeps a camera above the target and draws its picture as a framed overlay. Awake chooses the
 * height and builds the camera, LateUpdate moves it after the target, and the renderer that
 * OnEnable finds calls DrawOverlay for the quads. The optional profile is looked up in the
 * engine's services at each use, so it may be set or withdrawn between calls.
 */
#include "platform/minimap/Minimap.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/minimap/MinimapProfile.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTargets.h"

namespace hw {

void Minimap::SetProfile(Engine& engine, MinimapProfile* profile) {
  // Null withdraws whichever profile is registered, and does nothing when there is none.
  if (profile) engine.services().Provide<MinimapProfile>(profile);
  else if (MinimapProfile* old = engine.services().Find<MinimapProfile>()) engine.services().Withdraw(old);
}

void Minimap::SetCameraHeight(float h) {
  // The clamped height is what gets stored, and the camera takes it at the next PlaceCamera. A
  // zoom in and out cancel (80, 64, 80) unless a limit cuts in: 24 becomes 20, then 25.
  height_ = math::Clamp(h, minCameraHeight, maxCameraHeight);
  if (MinimapProfile* profile = engine().services().Find<MinimapProfile>()) profile->WriteFloat(kHeightKey, height_);
}

Camera* Minimap::camera() const { return cameraObject_ ? cameraObject_->GetComponent<Camera>() : nullptr; }

void Minimap::Awake() {
  float stored = 0.f;
  MinimapProfile* profile = engine().services().Find<MinimapProfile>();
  // A stored height counts only when positive. It is clamped like the default, so 500 becomes 300
  // under the default limits, and the result is not written back.
  height_ = (profile && profile->ReadFloat(kHeightKey, stored) && stored > 0.f) ? stored : defaultCameraHeight;
  height_ = math::Clamp(height_, minCameraHeight, maxCameraHeight);
  GameObject* o = engine().CreateObject("MinimapCamera", gameObject());
  Camera* cam = o->AddComponent<Camera>();
  // Copied once: later changes to fieldOfView or textureSize do not reach this camera.
  cam->fieldOfView = fieldOfView;
  cam->farClipPlane = 2000.f;
  cam->clearColor = Vec4(0.25f, 0.35f, 0.25f, 1.f);
  cam->targetSize = Vec2(static_cast<float>(textureSize));
  // Each minimap its own texture, so two scenes' minimaps never share a picture.
  cam->targetTexture = engine().services().Get<RenderTargets>().NewName("minimap");
  cameraObject_ = Ref<GameObject>(o);
  // The camera enabled before its texture name was set: enable it again to take the texture.
  cam->SetEnabled(false);
  cam->SetEnabled(true);
  PlaceCamera();
}

void Minimap::OnEnable() {
  renderer_ = engine().services().Find<Renderer>();
  if (renderer_) renderer_->AddOverlay(this);
}

void Minimap::OnDisable() {
  // The kept pointer is used only while the services still hold that same renderer; otherwise it
  // is just compared and dropped.
  if (renderer_ && engine().services().Find<Renderer>() == renderer_) renderer_->RemoveOverlay(this);
  renderer_ = nullptr;
}

void Minimap::PlaceCamera() {
  if (!cameraObject_) return;
  Transform& t = cameraObject_->transform();
  // Without a target the map centres on the minimap's own object.
  Vec3 at = target ? target->transform().position() : transform().position();
  float yaw = 0.f;
  if (target && rotateWithTarget) {
    Vec3 f = target->transform().forward();
    // Heading from the horizontal part of forward: +z gives 0 degrees, +x gives 90.
    yaw = std::atan2(f.x, f.z) * math::kRad2Deg;
  }
  t.SetPosition(at + Vec3(0.f, height_, 0.f));
  t.SetRotation(math::Euler(Vec3(90.f, yaw, 0.f)));
}

void Minimap::LateUpdate() { PlaceCamera(); }

Vec4 Minimap::ScreenRect(Vec2 screen) const {
  // The geometric mean of the width and height ratios to 1280 x 720: 1920 x 1080 gives 1.5, 2560 x
  // 720 about 1.41. The floor of 1 pixel keeps the logarithms finite for an empty window.
  float s = std::exp2(0.5f * (std::log2(std::max(screen.x, 1.f) / 1280.f) + std::log2(std::max(screen.y, 1.f) / 720.f)));
  Vec2 sz = size * s, m = margin * s;
  // Text without "Right" means left and without "Top" means bottom, so an empty corner is bottom
  // left. At 1920 x 1080 the default TopRight spans 1566..1896 by 726..1056, with y growing
  // upwards.
  bool right = corner.find("Right") != std::string::npos, top = corner.find("Top") != std::string::npos;
  Vec2 mn(right ? screen.x - m.x - sz.x : m.x, top ? screen.y - m.y - sz.y : m.y);
  return Vec4(mn, mn + sz);
}

void Minimap::DrawOverlay(std::vector<OverlayQuad>& out, Vec2 screen, bool) {
  if (!isActiveAndEnabled()) return;
  Camera* cam = camera();
  if (!cam || !cam->target()) return;
  Vec4 r = ScreenRect(screen);
  // Two percent of the map's width but at least 2 pixels: a 330 pixel map gets 6.6, and the marker
  // below is three borders wide.
  float border = std::max(2.f, (r.z - r.x) * 0.02f);
  OverlayQuad frame;
  frame.min = Vec2(r.x, r.y) - border;
  frame.max = Vec2(r.z, r.w) + border;
  frame.color = borderColor;
  out.push_back(frame);
  OverlayQuad map;
  map.min = Vec2(r.x, r.y);
  map.max = Vec2(r.z, r.w);
  map.texture = cam->target();
  out.push_back(map);
  // The target sits in the middle: a small marker shows it.
  Vec2 c((r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f);
  OverlayQuad dot;
  dot.min = c - border * 1.5f;
  dot.max = c + border * 1.5f;
  dot.color = Vec4(1.f, 0.85f, 0.1f, 1.f);
  out.push_back(dot);
}

void Minimap::Describe(TypeBuilder& t) {
  // textureSize is bounded because it becomes both sides of the camera's texture.
  t.Field("target", &Minimap::target)
      .Field("defaultCameraHeight", &Minimap::defaultCameraHeight)
      .Field("minCameraHeight", &Minimap::minCameraHeight)
      .Field("maxCameraHeight", &Minimap::maxCameraHeight)
      .Field("fieldOfView", &Minimap::fieldOfView)
      .Field("size", &Minimap::size)
      .Field("margin", &Minimap::margin)
      .Field("corner", &Minimap::corner)
      .Field("rotateWithTarget", &Minimap::rotateWithTarget)
      .Field("borderColor", &Minimap::borderColor)
      .Field("textureSize", &Minimap::textureSize, AtMost{Minimap::kMaxTextureSize})
      .Op("SetTarget", &Minimap::SetTarget)
      .Op("SetCameraHeight", &Minimap::SetCameraHeight)
      .Op("ZoomIn", &Minimap::ZoomIn)
      .Op("ZoomOut", &Minimap::ZoomOut);
}

}  // namespace hw
