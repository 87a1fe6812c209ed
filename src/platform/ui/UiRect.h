#pragma once
// A rectangle in window pixels, origin at the bottom left (where pointer positions are).
#include "platform/core/Math.h"

namespace hw {

struct UiRect {
  Vec2 min{0.f}, max{0.f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace hw
