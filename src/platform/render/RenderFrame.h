#pragma once
// One frame as the renderer hands it to a backend: camera passes with their culled mesh draws,
// the sun, and the 2D overlay (UI, minimap) on top, in window pixels with the origin at the bottom left.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace hw {

struct DrawItem {
  MeshPtr mesh;
  Mat4 model{1.f};
  Vec4 color{1.f};
  TexturePtr texture;
  bool lit = true;
  bool transparent = false;
  bool castsShadow = false;
  float distance = 0.f;  // from the camera, for sorting transparent items
};

struct SunLight {
  Vec3 direction = glm::normalize(Vec3(0.3f, -1.f, 0.5f));  // the way the light travels
  Vec3 color{1.f};
  Vec3 ambient{0.4f};        // from above
  Vec3 groundAmbient{0.4f};  // from below
  Vec4 fogColor{0.7f, 0.8f, 0.9f, 1.f};
  float fogDensity = 0.f;
  bool givesSky = false;  // the cameras' skies take the colours below
  Vec3 skyColor{0.f}, horizonColor{0.f};
  Vec4 disc{0.f};  // the sun's disc: colour, and the cosine of its radius in w (0 colour: none)
};

// A point light, or a spot light when `cosHalfAngle` is above -1: a cone round `direction`.
struct PointLight {
  Vec3 position{0.f};
  Vec3 color{1.f};
  float range = 10.f;
  Vec3 direction{0.f, 0.f, 1.f};
  float cosHalfAngle = -1.f;
};
constexpr int kMaxPointLights = 4;

struct CameraPass {
  Mat4 view{1.f}, projection{1.f};
  Vec3 eye{0.f};
  bool clear = true;
  Vec4 clearColor{0.f, 0.f, 0.f, 1.f};  // the zenith when there is a sky
  bool sky = false;
  Vec4 horizonColor{1.f};
  Vec4 viewportPixels{0.f};  // x, y, width, height in the target's pixels
  TexturePtr target;         // null: the window
  std::vector<DrawItem> items;
  std::vector<PointLight> pointLights;  // at most kMaxPointLights, nearest first
};

struct OverlayQuad {
  Vec2 min{0.f}, max{0.f};            // window pixels
  Vec2 uvMin{0.f}, uvMax{1.f};        // texture coordinates, origin at the bottom left
  Vec4 color{1.f};
  TexturePtr texture;                 // null: a plain colour
  Vec4 clip{0.f, 0.f, 0.f, 0.f};      // scissor x, y, w, h in pixels; zero size: none
};

// The sun's depth picture, drawn before the passes and looked up by every lit item: the casters
// near the window's main camera, seen along the sun from `viewProjection` (world to clip space).
struct ShadowMap {
  bool enabled = false;
  int size = 1024;  // pixels a side
  Mat4 viewProjection{1.f};
  std::vector<DrawItem> casters;
};

struct RenderFrame {
  Vec4 windowClearColor{0.f, 0.f, 0.f, 1.f};  // when no camera draws into the window
  // The passes into the window are drawn at this share of its pixels each way and scaled up to
  // fill it before the overlay, which is drawn at full size.
  float renderScale = 1.f;
  SunLight sun;
  ShadowMap shadow;
  std::vector<CameraPass> passes;  // in drawing order
  std::vector<OverlayQuad> overlay;
};

struct FrameStats {
  int drawCalls = 0;
  int itemsDrawn = 0;
  int itemsCulled = 0;
  int overlayQuads = 0;
  int64_t vertices = 0;  // corners of the 3D triangles drawn, shadow map included
};

}  // namespace hw
