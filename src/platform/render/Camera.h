#pragma once
// A camera: draws the scene from its transform (looking along its forward axis) into the window,
// a part of it, or a named render texture ("minimap"). The main camera is the one tagged
// "MainCamera", else the first enabled camera that draws into the window.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/render/Texture.h"

namespace hw {

class TypeBuilder;

class Camera : public Component {
 public:
  // Scene-set.
  Vec4 clearColor{0.53f, 0.72f, 0.90f, 1.f};  // the sky
  bool clear = true;                           // false: draw over what earlier cameras drew
  bool sky = false;                            // a gradient from horizonColor up to clearColor
  Vec4 horizonColor{0.85f, 0.90f, 0.95f, 1.f};
  float fieldOfView = 60.f;                    // vertical, degrees
  float nearClipPlane = 0.3f;                  // world units
  float farClipPlane = 1000.f;                 // world units
  bool orthographic = false;
  float orthographicSize = 5.f;                // half the view height, world units
  float depth = 0.f;                           // lower draws first
  Vec4 viewport{0.f, 0.f, 1.f, 1.f};           // x, y, width, height as fractions of the target
  std::string targetTexture;                   // empty: the window
  static constexpr int kMaxTargetSize = 4096;
  Vec2 targetSize{256.f, 256.f};               // pixels of the target texture (at most 4096 a side)
  int cullingMask = -1;                        // layers drawn

  // The camera of `engine` that taps and the HUD use; null when there is none.
  static Camera* Main(Engine& engine);

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // The same with another far plane (a shorter view at a low graphics quality).
  Mat4 ProjectionMatrix(float farPlane) const;
  float aspect() const;
  // The pixels this camera draws into (the window's, or its texture's).
  Vec2 targetPixels() const;
  TexturePtr target() const { return target_; }

  // Window pixels (origin at the bottom left) to a ray from the near plane into the scene.
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  // World to window pixels; z is the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);

 private:
  TexturePtr target_;
};

// The ray under a window point for the main camera; false when there is no main camera.
// Tap handling (the physics world's OnMouseDown) casts it into the colliders.
bool ScreenPointToWorldRay(Engine& engine, Vec2 screenPoint, Ray& out);

}  // namespace hw
