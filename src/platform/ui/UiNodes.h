#pragma once
// The UI as laid out for one frame: every shown object under the canvases, in drawing order (the
// last one drawn is on top), with its rectangle in window pixels. What a press would reach and
// which dialog is on top are read from it, so taps, the focus and the picture agree.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace hw {

class Component;
class GameObject;
class ModalDialog;

struct UiNode {
  GameObject* object;
  UiRect rect;
  float scale;     // pixels per reference unit
  size_t end = 0;  // one past the last node of this one's subtree
};
using UiNodes = std::vector<UiNode>;

// Whether a graphic on `o` catches the pointer (and so covers what is beneath).
bool CatchesPointer(const GameObject& o);
// The object of the topmost graphic that catches the pointer at `p`, or null.
GameObject* TopmostCatcher(const UiNodes& nodes, Vec2 p);
// The topmost dialog shown (drawn last), or null.
ModalDialog* TopDialog(const UiNodes& nodes);
// The button, slider or drop-down on `o` when a player can use it now (active and interactable).
Component* UsableControl(const GameObject& o);

}  // namespace hw
