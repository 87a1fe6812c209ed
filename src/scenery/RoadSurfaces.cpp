/*
 * Collects the scene's road strips, then answers point queries by going through them. Gather must
 * run first, as both queries return false on an empty list; whether a strip is shown is checked at
 * each query, so switching levels needs no new Gather.
 */
#include "scenery/RoadSurfaces.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RoadStrip.h"

namespace hw {

void RoadSurfaces::Gather(Engine& engine) {
  strips_.clear();
  for (auto& root : engine.roots())
    for (RoadStrip* strip : root->GetComponentsInChildren<RoadStrip>(true)) strips_.emplace_back(strip);
}

bool RoadSurfaces::Paved(Vec3 point) const {
  for (const Ref<RoadStrip>& r : strips_)
    if (r && r->paved && r->gameObject()->ActiveInHierarchy() && r->Covers(point)) return true;
  return false;
}

bool RoadSurfaces::Top(Vec3 point, float& y) const {
  bool any = false;
  for (const Ref<RoadStrip>& r : strips_) {
    float h = 0.f;
    if (!r || !r->gameObject()->ActiveInHierarchy() || !r->Covers(point, &h)) continue;
    // The first hit overwrites whatever the caller left in y.
    y = any ? std::max(y, h) : h;
    any = true;
  }
  return any;
}

}  // namespace hw
