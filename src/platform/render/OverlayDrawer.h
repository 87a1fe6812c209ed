#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace hw {

// Something drawn over the 3D scene in window pixels (the UI, the minimap's corner).
class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  // Lower draws first (further down).
  virtual int overlayOrder() const { return 0; }
  // `drawsPixels` is false under the null backend: skip work that only makes pixels.
  virtual void DrawOverlay(std::vector<OverlayQuad>& out, Vec2 screenSize, bool drawsPixels) = 0;
};

}  // namespace hw
