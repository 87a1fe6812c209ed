#pragma once
// The UI system: lays out every canvas, draws its graphics over the 3D scene and routes the
// pointer. A press goes to the UI before the world: the topmost active graphic that catches the
// pointer takes it (and so covers what is beneath); the nearest pointer handler on that object or
// above it gets the press, then the drag while the pointer is held and the release. Inactive
// objects and disabled graphics neither draw nor take presses.
//
// A fingertip is bigger than many controls are drawn on a phone, so every control (an element
// with a pointer handler) takes presses in an area grown to a fingertip's size about its centre
// (TouchTarget::kFingertipMillimetres at the display's density), though it draws as laid out. A
// press on a control itself goes to it; a press in margins only goes to the nearest control whose
// margin it is in, unless something drawn over the control covers the place (a dialog's shade).
//
// While a dialog is up (ModalDialog), a press reaches only its own controls: a button another
// canvas draws over it swallows the press and is drawn dimmed. The keys and the pads move a focus
// (UiFocus).
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiNodes.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiRect.h"

namespace hw {

class Canvas;
class Dropdown;
class Graphic;
class ModalDialog;

class UiSystem final : public EngineSystem, public OverlayDrawer {
 public:
  // `renderer` may be null (tests of layout and taps only).
  UiSystem(Engine& engine, Renderer* renderer);
  UiSystem(Engine& engine, Renderer& renderer) : UiSystem(engine, &renderer) {}
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Before the world's OnMouseDown.
  int tapPriority() const override { return 10; }
  bool OnPointerDown(Vec2 windowPos, int pointerId = kMousePointer) override;
  // Drag and release of each pressed element by the pointer that pressed it, in the input phase
  // right after the presses; then the keys' and pads' moves of the focus.
  void OnInput() override;
  void OnSceneChanged(const std::string&) override;

  int overlayOrder() const override { return 100; }
  void DrawOverlay(std::vector<OverlayQuad>& out, Vec2 screenSize, bool drawsPixels) override;

  // The object of the topmost graphic that catches the pointer at `windowPos`, or null.
  GameObject* Raycast(Vec2 windowPos);
  // The current rectangle of a UI object in window pixels; false when it is not shown.
  bool RectOf(const GameObject& object, UiRect& out);
  // The same, and the pixels per reference unit its graphics are drawn at.
  bool RectOf(const GameObject& object, UiRect& out, float& scale);
  Vec2 screenSize() const;
  // Fingers (or the held mouse) over a shown UI object right now, whichever element is on top:
  // on-screen pedals and steering buttons read this, so two thumbs can press two controls at once.
  int PressesOver(const GameObject& object);
  // The object whose pointer handler a press at `windowPos` would reach first (its own rectangle,
  // else the nearest fingertip margin), or the topmost graphic that swallows it (under a dialog,
  // anything outside it is swallowed by the dialog), or null.
  GameObject* PressTarget(Vec2 windowPos);
  // Where a shown control takes presses: its rectangle grown to a fingertip's size.
  bool PressAreaOf(const GameObject& object, UiRect& out);
  // The screen less the display's cut-out (SafeArea.h), where the canvases lay out.
  UiRect SafeRect() const;
  // The shown controls (elements with a pointer handler) whose rectangle reaches into `area`.
  std::vector<GameObject*> ControlsIn(const UiRect& area);

  // The control the keys and the pad act on now, or null; brought up to date with what is shown.
  GameObject* focused();
  bool focusRingShown() const { return focus_.ringShown(); }
  // The topmost dialog shown, or null.
  ModalDialog* TopDialog();

 private:
  using Node = UiNode;
  void Collect(UiNodes& out);
  void Visit(GameObject& o, const UiRect& parent, float scale, bool isCanvasRoot, UiNodes& out);
  // The node a press at `p` goes to (see PressTarget), or -1.
  int PressedNode(const UiNodes& nodes, Vec2 p) const;
  // Controls outside the topmost dialog, drawn over it: they are dimmed.
  static std::vector<bool> Dimmed(const UiNodes& nodes);
  void PaintFocusRing(std::vector<OverlayQuad>& out, bool drawsPixels, const UiNodes& nodes);
  UiRect PressArea(const UiRect& rect) const;

  UiRect canvasRect_;         // of the canvas being laid out: the safe area
  UiRect screenRect_;         // the whole screen, for elements that bleed
  float pixelsPerMm_ = 1.f;   // of the display, for the layout being made

  Engine& engine_;
  Renderer* renderer_;
  TextCache texts_;
  // An element held by a pointer, until that pointer lets go.
  struct Press {
    int pointer = kMousePointer;
    Ref<Component> component;
    PointerHandler* handler = nullptr;
    PointerEventData event;
  };
  std::vector<Press> presses_;
  UiFocus focus_;
  uint64_t dialogChangesSeen_ = 0;
  bool focusStale_ = true;
};

}  // namespace hw
