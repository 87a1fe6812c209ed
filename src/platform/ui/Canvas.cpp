/*
 * Works out the scale of a UI root, passes control presses to a click hook, and keeps the engine's
 * shared list of canvases in step as they are enabled and disabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

float Canvas::ScaleFactor(Vec2 screen) const {
  // The divisions and logarithms below need positive sizes, so a window without area gets a scale
  // of 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  // Blend in log space, so a window twice as wide and half as high keeps a scale of 1 at 0.5.
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  float m = math::Clamp01(matchWidthOrHeight);
  // At 2560 x 720 against 1280 x 720, lw is 1 and lh is 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

void Canvas::SoundClick(Component& control) {
  // The walk starts at the control's own object and passes over canvases whose hook has no
  // bindings.
  for (GameObject* o = control.gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->onButtonClick.size() > 0) {
      c->onButtonClick.Invoke(Arg::Of(&control));
      return;
    }
}

void Canvas::OnEnable() {
  auto& l = engine().services().Get<Canvases>().enabled;
  if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Canvas::OnDisable() {
  auto& l = engine().services().Get<Canvases>().enabled;
  std::erase(l, this);
}

void Canvas::Describe(TypeBuilder& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("onButtonClick", &Canvas::onButtonClick)
      .Field("keyNavigation", &Canvas::keyNavigation)
      .Field("firstFocus", &Canvas::firstFocus);
}

}  // namespace hw
