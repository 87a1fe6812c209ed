#pragma once
// The minimap: a camera high above its target looks straight down (turning with the target) into
// a render texture, shown in a corner of the HUD. The camera height is kept in the profile under
// "MinimapCameraHeight" through the profile the app gives the minimap's engine; with none, or with
// the key absent, the default height is used. No other key is read or written.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/minimap/MinimapProfile.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/Renderer.h"

namespace hw {

class Camera;
class Engine;
class GameObject;
class TypeBuilder;

class Minimap : public Component, public OverlayDrawer {
 public:
  static constexpr const char* kHeightKey = "MinimapCameraHeight";
  // The profile of `engine`'s minimaps, kept in its service table. Not owned; null detaches. The
  // app sets it once at start-up.
  static void SetProfile(Engine& engine, MinimapProfile* profile);

  // Scene-set.
  Ref<GameObject> target;
  float defaultCameraHeight = 80.f;  // world units above the target
  float minCameraHeight = 20.f;
  float maxCameraHeight = 300.f;
  float fieldOfView = 60.f;
  Vec2 size{220.f, 220.f};           // reference units (1280 x 720)
  Vec2 margin{16.f, 16.f};
  std::string corner = "TopRight";   // TopLeft, TopRight, BottomLeft, BottomRight
  bool rotateWithTarget = true;
  Vec4 borderColor{0.05f, 0.05f, 0.05f, 0.85f};
  static constexpr int kMaxTextureSize = 2048;
  int textureSize = 256;             // pixels (at most 2048)

  void SetTarget(GameObject* t) { target = Ref<GameObject>(t); }
  float cameraHeight() const { return height_; }
  // Clamped to the minimum and maximum and stored in the profile.
  void SetCameraHeight(float h);
  void ZoomIn() { SetCameraHeight(height_ * 0.8f); }
  void ZoomOut() { SetCameraHeight(height_ * 1.25f); }
  Camera* camera() const;
  // The corner rectangle in window pixels for a window of `screen` pixels: min x, min y, max x, max y.
  Vec4 ScreenRect(Vec2 screen) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  int overlayOrder() const override { return 50; }
  void DrawOverlay(std::vector<OverlayQuad>& out, Vec2 screenSize, bool drawsPixels) override;
  static void Describe(TypeBuilder& t);

 private:
  void PlaceCamera();
  float height_ = 80.f;
  Ref<GameObject> cameraObject_;
  Renderer* renderer_ = nullptr;
};

}  // namespace hw
