/*
 * Turns key, d-pad and stick input into one focused control and acts on it. Read makes an intent
 * from the input; Update then settles the focus against the frame's nodes before acting: dialogs
 * first, then a fallback when the focused control can't keep it, then the intent. The focused
 * object is looked up again in the nodes of each update, so one that is no longer laid out gets
 * replaced.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/CallGate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Slider.h"

namespace hw {

namespace {

const Canvas* NearestCanvas(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// Gives -1 for null and for an object not laid out this frame; callers take that as having no
// usable focus.
int IndexOf(const UiNodes& nodes, const GameObject* o) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].object == o) return static_cast<int>(i);
  return -1;
}

// How far apart two spans are (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.f, bMin - aMax, aMin - bMax}); }

// A slider steps by a tenth of its range (or by one when it holds whole numbers), a drop-down by one
// option; each change clicks like a press.
void Change(Component& control, float sign) {
  if (auto* s = dynamic_cast<Slider*>(&control)) {
    const float before = s->value();
    // A range of 0 to 5 steps by 0.5. The value is read back afterwards, so a step that changes
    // nothing makes no click.
    s->SetValue(before + sign * (s->wholeNumbers ? 1.f : (s->maxValue - s->minValue) / 10.f));
    if (s->value() != before) Canvas::SoundClick(*s);
  } else if (auto* d = dynamic_cast<Dropdown*>(&control)) {
    const int before = d->value();
    d->Hide();
    d->SetValue(before + static_cast<int>(sign));
    if (d->value() != before) Canvas::SoundClick(*d);
  }
}

bool ChangesSideways(const Component& control) {
  return dynamic_cast<const Slider*>(&control) || dynamic_cast<const Dropdown*>(&control);
}

}  // namespace

UiFocus::Intent UiFocus::Read(const Input& in) {
  Intent intent;
  struct Way {
    Key key;
    PadButton button;
    Vec2 direction;
  };
  // The first match wins, so up and right pressed in one frame give up alone, and Move gets no
  // diagonals.
  for (const Way& w : {Way{Key::Up, PadButton::DpadUp, {0.f, 1.f}}, Way{Key::Down, PadButton::DpadDown, {0.f, -1.f}},
                       Way{Key::Left, PadButton::DpadLeft, {-1.f, 0.f}}, Way{Key::Right, PadButton::DpadRight, {1.f, 0.f}}})
    if (in.GetKeyDown(w.key) || in.GetPadButtonDown(w.button)) {
      intent.direction = w.direction;
      break;
    }
  const Vec2 stick(in.GetPadAxis(PadAxis::LeftX), in.GetPadAxis(PadAxis::LeftY));
  const float reach = std::max(std::abs(stick.x), std::abs(stick.y));
  // Between 0.3 and 0.5 the old direction stands, so a stick wavering near half-way doesn't
  // repeat. Pushed to 0.6 it moves once; back to 0.4 and out to 0.6 adds nothing; under 0.3 it is
  // ready again. Swinging past 0.5 into another direction counts at once.
  Vec2 held = stick_;
  if (reach < 0.3f) held = Vec2(0.f);
  else if (reach > 0.5f)
    held = std::abs(stick.x) >= std::abs(stick.y) ? Vec2(stick.x > 0 ? 1.f : -1.f, 0.f) : Vec2(0.f, stick.y > 0 ? 1.f : -1.f);
  if (held != stick_ && held != Vec2(0.f) && intent.direction == Vec2(0.f)) intent.direction = held;
  // Stored even when a key took this frame, so the same push isn't replayed on the next one.
  stick_ = held;
  intent.submit = in.GetKeyDown(Key::Return) || in.GetPadButtonDown(PadButton::A);
  return intent;
}

bool UiFocus::Focusable(const UiNodes& nodes, size_t index, const ModalDialog* top) {
  const GameObject& o = *nodes[index].object;
  if (!UsableControl(o)) return false;
  if (top) {
    if (!o.IsDescendantOf(top->gameObject())) return false;
  } else if (const Canvas* c = NearestCanvas(o); c && !c->keyNavigation) {
    return false;
  }
  // A control covered at its centre is refused; a hit on something inside it, such as a label,
  // counts as its own.
  const GameObject* hit = TopmostCatcher(nodes, nodes[index].rect.center());
  return hit && hit->IsDescendantOf(&o);
}

void UiFocus::FollowTap(GameObject& control) {
  focus_ = &control;
  shown_ = false;
}

// The remembered dialogs go too, or one closing later would hand the focus back to a control of
// the old screen.
void UiFocus::Forget() {
  opened_.clear();
  focus_.reset();
}

void UiFocus::FollowDialogs(const UiNodes& nodes, const ModalDialog* top) {
  // A closed dialog gives the focus back to what had it before it opened; one closed under
  // another hands its memory to the one above.
  for (size_t i = opened_.size(); i-- > 0;) {
    if (opened_[i].dialog && opened_[i].dialog->isActiveAndEnabled()) continue;
    // If A opened over button X and closes under B, B's entry now remembers X instead of a control
    // inside A.
    if (i + 1 == opened_.size()) focus_ = opened_[i].before;
    else opened_[i + 1].before = opened_[i].before;
    opened_.erase(opened_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (top && (opened_.empty() || opened_.back().dialog.get() != top)) {
    // Pushed before First overwrites the focus, since the old one is what closing gives back.
    opened_.push_back({Ref<ModalDialog>(const_cast<ModalDialog*>(top)), focus_});
    focus_ = First(nodes, top);
  }
}

// Tries the dialog's own firstFocus or, without a dialog, the first usable one a canvas names,
// then the first focusable node in drawing order.
GameObject* UiFocus::First(const UiNodes& nodes, const ModalDialog* top) const {
  auto usable = [&](const GameObject* o) {
    int i = IndexOf(nodes, o);
    return i >= 0 && Focusable(nodes, static_cast<size_t>(i), top);
  };
  if (top && usable(top->firstFocus.get())) return top->firstFocus.get();
  if (!top)
    for (const UiNode& n : nodes)
      if (auto* c = n.object->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && usable(c->firstFocus.get()))
        return c->firstFocus.get();
  for (size_t i = 0; i < nodes.size(); ++i)
    if (Focusable(nodes, i, top)) return nodes[i].object;
  return nullptr;
}

void UiFocus::Move(const UiNodes& nodes, const ModalDialog* top, Vec2 d) {
  const int from = IndexOf(nodes, focus_.get());
  if (from < 0) return;
  const UiRect& a = nodes[static_cast<size_t>(from)].rect;
  // The nearest control beyond this one in that direction; one level with it (their spans across
  // the direction overlap) is nearer than one off to the side.
  float best = std::numeric_limits<float>::max();
  GameObject* next = nullptr;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (static_cast<int>(i) == from || !Focusable(nodes, i, top)) continue;
    const UiRect& b = nodes[i].rect;
    const Vec2 v = b.center() - a.center();
    const float along = v.x * d.x + v.y * d.y;
    if (along < 1.f) continue;
    const float across = std::abs(v.x * d.y - v.y * d.x);
    const float gap = d.x != 0.f ? Gap(a.min.y, a.max.y, b.min.y, b.max.y) : Gap(a.min.x, a.max.x, b.min.x, b.max.x);
    // Moving right between controls 40 tall, a level one 200 away scores 200. One 150 right and
    // 100 up has a gap of 60 and scores 150 + 120 + 25 = 295, so the level one wins.
    const float score = along + 2.f * gap + 0.25f * across;
    if (score < best) {
      best = score;
      next = nodes[i].object;
    }
  }
  if (next) focus_ = next;
}

void UiFocus::Update(const UiNodes& nodes, const Intent& intent) {
  const ModalDialog* top = TopDialog(nodes);
  FollowDialogs(nodes, top);
  const int at = IndexOf(nodes, focus_.get());
  // Runs without an intent too, so a control that was hidden, disabled or covered loses the focus
  // here.
  if (at < 0 || !Focusable(nodes, static_cast<size_t>(at), top)) focus_ = First(nodes, top);
  if (!intent.any()) return;
  const bool wasShown = shown_;
  shown_ = true;
  Component* control = focus_ ? UsableControl(*focus_) : nullptr;
  if (!control) return;
  // Submit wins over a direction in the same frame and presses a button even if the ring was
  // hidden until now.
  if (intent.submit) {
    if (auto* b = dynamic_cast<Button*>(control)) CallGame(b, "Click", [b] { b->Click(); });
    return;
  }
  // The first key only shows where the focus is.
  if (!wasShown) return;
  // Left and right stay with a slider or drop-down even when its value can't change further; up
  // and down still leave it.
  if (intent.direction.x != 0.f && ChangesSideways(*control)) {
    CallGame(control, "OnValueChanged", [&] { Change(*control, intent.direction.x); });
    return;
  }
  Move(nodes, top, intent.direction);
}

}  // namespace hw
