#pragma once
// Marks a dialog: while it is the topmost one shown, the keys and the pad move the focus only among
// its own controls, and a press anywhere else does nothing, whatever is drawn over it (a button of
// another canvas). The focus goes into a dialog when it opens and back to where it was when it
// closes.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class ModalDialog;
class TypeBuilder;

// The enabled dialogs of one engine (engine.services().Get<ModalDialogs>()); `changes` counts every
// opening and closing, so the UI knows when to look at the focus again without laying out.
struct ModalDialogs {
  std::vector<ModalDialog*> enabled;
  uint64_t changes = 0;
};

class ModalDialog : public Component {
 public:
  // Scene-set.
  Ref<GameObject> firstFocus;  // the control focused when it opens; none: its first control

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
