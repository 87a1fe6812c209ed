#pragma once
// The keyboard and pad focus of the UI: one control at a time, and only one a tap would reach (with
// a dialog up, only the topmost dialog's own controls). The arrows, the d-pad and the left stick
// move it to the nearest control in that direction; Enter or A presses it; left and right change a
// focused slider or drop-down instead of moving. A dialog takes the focus when it opens and gives
// it back to where it was when it closes. The ring shows once the keys or the pad are used; a tap
// hides it again, and the tapped control keeps the focus.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiNodes.h"

namespace hw {

class GameObject;
class Input;
class ModalDialog;

class UiFocus {
 public:
  struct Intent {
    Vec2 direction{0.f};  // one of the four unit directions (y up), or zero
    bool submit = false;
    bool any() const { return submit || direction != Vec2(0.f); }
  };

  // This frame's wish from the keys and the pads. The stick counts once per push past half-way,
  // and again only after it has come back near the middle.
  Intent Read(const Input& in);
  // Follows the dialogs shown in `nodes`, keeps the focus on a control it may have, and acts on
  // `intent`.
  void Update(const UiNodes& nodes, const Intent& intent);
  // A tap pressed `control`.
  void FollowTap(GameObject& control);
  // A new screen: nothing focused until it has been looked at.
  void Forget();

  GameObject* focused() const { return focus_.get(); }
  bool ringShown() const { return shown_ && focus_; }
  // Whether the control at `index` may have the focus: usable, reached by a tap in its middle, and
  // inside the topmost dialog (or, with none, on a canvas the keys navigate).
  static bool Focusable(const UiNodes& nodes, size_t index, const ModalDialog* top);

 private:
  void FollowDialogs(const UiNodes& nodes, const ModalDialog* top);
  GameObject* First(const UiNodes& nodes, const ModalDialog* top) const;
  void Move(const UiNodes& nodes, const ModalDialog* top, Vec2 direction);

  struct Opened {
    Ref<ModalDialog> dialog;
    Ref<GameObject> before;  // what had the focus when it opened
  };
  std::vector<Opened> opened_;
  Ref<GameObject> focus_;
  bool shown_ = false;
  Vec2 stick_{0.f};  // the direction the stick is held in, or zero
};

}  // namespace hw
