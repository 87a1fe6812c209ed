#pragma once
// The root of a UI: lays its children out in a reference resolution (1280 x 720 by default) and
// scales that to the window, matching width, height or a blend of the two. Canvases draw in
// ascending sortingOrder; a higher one is on top and takes the pointer first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiRect.h"

namespace hw {

class GameObject;
class TypeBuilder;
class Canvas;

// The enabled canvases of one engine, in the order they were enabled (engine.services().Get<Canvases>()).
struct Canvases {
  std::vector<Canvas*> enabled;
};

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280.f, 720.f};
  float matchWidthOrHeight = 0.5f;  // 0: scale with the width, 1: with the height
  int sortingOrder = 0;
  // Called whenever a button below this canvas is clicked, before the button's own bindings, with
  // the button as argument: one place for a scene to hang its click sound on. A canvas nested
  // inside without a hook of its own passes its buttons' clicks up to this one.
  Event onButtonClick;
  // Whether the keys and the pad move a focus among its controls. Off where they drive instead
  // (the level's HUD): its controls are then for the pointer only, but a dialog shown in it still
  // takes the focus.
  bool keyNavigation = true;
  Ref<GameObject> firstFocus;  // the control focused first on this screen; none: its first control

  // Tells the click hook above `control` (a button, a slider, a drop-down) of a press on it: the
  // nearest canvas above with a hook, so a dialog with its own canvas (a prefab placed in a scene)
  // sounds like the rest of the scene's UI without wiring of its own.
  static void SoundClick(Component& control);

  // Window pixels per reference unit for a window of `screen` pixels.
  float ScaleFactor(Vec2 screen) const;
  UiRect rect(Vec2 screen) const { return {Vec2(0.f), screen}; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
