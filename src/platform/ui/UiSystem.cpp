#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/CallGate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SafeArea.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchTarget.h"

namespace hw {

namespace {
bool HasCanvasAbove(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
  return false;
}

// Something on the object takes presses (`working`: and reacts to them; a disabled button only
// swallows them).
bool HasHandler(const GameObject& o, bool working) {
  for (auto& c : o.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && (!working || h->acceptsPointer()))
      return true;
  return false;
}

float DistanceTo(const UiRect& r, Vec2 p) {
  Vec2 d = glm::max(glm::max(r.min - p, p - r.max), Vec2(0.f));
  return glm::length(d);
}

Vec4 TintFor(const GameObject& o) {
  if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) return b->stateTint();
  return Vec4(1.f);
}
}  // namespace

UiSystem::UiSystem(Engine& engine, Renderer* renderer) : engine_(engine), renderer_(renderer) {
  texts_.SetFonts(&engine.assets());
  engine_.services().Provide(this);
  engine_.AddSystem(this);
  if (renderer_) renderer_->AddOverlay(this);
}

UiSystem::~UiSystem() {
  if (renderer_) renderer_->RemoveOverlay(this);
  engine_.RemoveSystem(this);
  engine_.services().Withdraw(this);
}

Vec2 UiSystem::screenSize() const { return engine_.services().Get<RenderWorld>().screenSize; }

void UiSystem::Visit(GameObject& o, const UiRect& parent, float scale, bool isCanvasRoot, UiNodes& out) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
  UiRect r = parent;
  float childScale = scale;
  if (!isCanvasRoot) {
    auto* rt = o.GetComponent<RectTransform>();
    if (rt) {
      r = rt->Layout(rt->bleed ? screenRect_ : parent, scale);
      // The object's scale grows the element and its children about the pivot (pop-ups).
      Vec3 ls = o.transform().localScale();
      if (ls.x != 1.f || ls.y != 1.f) {
        Vec2 p = rt->PivotPoint(parent, scale);
        r.min = p + (r.min - p) * Vec2(ls);
        r.max = p + (r.max - p) * Vec2(ls);
        childScale = scale * (ls.x + ls.y) * 0.5f;
      }
    }
    if (auto* target = o.GetComponent<TouchTarget>(); target && target->isActiveAndEnabled())
      r = target->Grow(r, rt ? rt->pivot : Vec2(0.5f), canvasRect_, pixelsPerMm_);
  }
  size_t at = out.size();
  out.push_back({&o, r, scale});
  // What a bleeding element holds stays inside the safe area.
  const RectTransform* own = isCanvasRoot ? nullptr : o.GetComponent<RectTransform>();
  const UiRect inner = own && own->bleed ? UiRect{glm::max(r.min, canvasRect_.min), glm::min(r.max, canvasRect_.max)} : r;
  for (auto& child : o.children()) Visit(*child, inner, childScale, false, out);
  out[at].end = out.size();
}

void UiSystem::Collect(UiNodes& out) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine_.services().Get<Canvases>().enabled)
    if (c->isActiveAndEnabled() && !HasCanvasAbove(*c->gameObject())) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const RenderWorld& world = engine_.services().Get<RenderWorld>();
  Vec2 screen = world.screenSize;
  pixelsPerMm_ = world.pixelsPerMillimetre();
  screenRect_ = {Vec2(0.f), screen};
  for (Canvas* c : canvases) {
    canvasRect_ = SafeRect();
    Visit(*c->gameObject(), canvasRect_, c->ScaleFactor(canvasRect_.size()), true, out);
  }
}

UiRect UiSystem::SafeRect() const {
  const Vec2 screen = screenSize();
  const SafeAreaInsets in = CurrentSafeAreaInsets();
  // Origin at the bottom left: the top inset comes off the top. Insets that leave nothing are
  // not a display's; they are ignored.
  UiRect r{Vec2(static_cast<float>(in.left), static_cast<float>(in.bottom)),
           screen - Vec2(static_cast<float>(in.right), static_cast<float>(in.top))};
  if (r.max.x - r.min.x < 1.f || r.max.y - r.min.y < 1.f) return {Vec2(0.f), screen};
  return r;
}

std::vector<GameObject*> UiSystem::ControlsIn(const UiRect& area) {
  std::vector<Node> nodes;
  Collect(nodes);
  std::vector<GameObject*> found;
  for (const Node& n : nodes)
    if (HasHandler(*n.object, false) && n.rect.min.x < area.max.x && area.min.x < n.rect.max.x &&
        n.rect.min.y < area.max.y && area.min.y < n.rect.max.y)
      found.push_back(n.object);
  return found;
}

UiRect UiSystem::PressArea(const UiRect& rect) const {
  const float least = TouchTarget::kFingertipMillimetres * pixelsPerMm_;
  UiRect r = rect;
  for (int a = 0; a < 2; ++a) {
    float grow = least - (r.max[a] - r.min[a]);
    if (grow <= 0.f) continue;
    r.min[a] -= grow * 0.5f;
    r.max[a] += grow * 0.5f;
  }
  return r;
}

int UiSystem::PressedNode(const UiNodes& nodes, Vec2 p) const {
  const int count = static_cast<int>(nodes.size());
  int top = -1;
  for (int i = count - 1; i >= 0 && top < 0; --i)
    if (nodes[i].rect.Contains(p) && CatchesPointer(*nodes[i].object)) top = i;
  // On a control itself (or on something inside it): that control, unless a smaller control lying
  // on it (an arrow over the turntable's drag area) has the place in its margin.
  int under = -1;
  if (top >= 0)
    for (GameObject* o = nodes[top].object; o && !o->GetComponent<Canvas>() && under < 0; o = o->parent())
      if (HasHandler(*o, false))
        for (int i = top; i >= 0 && under < 0; --i)
          if (nodes[i].object == o) under = i;
  auto inside = [](const UiRect& a, const UiRect& b) {
    return a.min.x >= b.min.x && a.min.y >= b.min.y && a.max.x <= b.max.x && a.max.y <= b.max.y;
  };
  // The nearest control whose fingertip margin holds the press, if nothing drawn over the control
  // covers the place; the one drawn last wins a tie. Under a dialog, only the dialog's own.
  const ModalDialog* dialog = hw::TopDialog(nodes);
  int best = -1;
  float bestDistance = 0.f;
  for (int c = 0; c < count; ++c) {
    const Node& n = nodes[c];
    if (c == under || !PressArea(n.rect).Contains(p) || (under >= 0 && !inside(n.rect, nodes[under].rect)) ||
        !HasHandler(*n.object, true) || (dialog && !n.object->IsDescendantOf(dialog->gameObject())))
      continue;
    bool shown = false, covered = false;
    for (size_t i = c; i < n.end && !shown; ++i) shown = CatchesPointer(*nodes[i].object);
    for (int i = static_cast<int>(n.end); i < count && !covered; ++i)
      covered = nodes[i].rect.Contains(p) && CatchesPointer(*nodes[i].object);
    if (!shown || covered) continue;
    float d = DistanceTo(n.rect, p);
    if (best < 0 || d <= bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  int target = best >= 0 ? best : top;
  // Anything else a dialog swallows, even what is drawn over it.
  if (dialog && target >= 0 && !nodes[target].object->IsDescendantOf(dialog->gameObject()))
    for (int i = 0; i < count; ++i)
      if (nodes[i].object == dialog->gameObject()) return i;
  return target;
}

GameObject* UiSystem::PressTarget(Vec2 p) {
  UiNodes nodes;
  Collect(nodes);
  int i = PressedNode(nodes, p);
  return i >= 0 ? nodes[i].object : nullptr;
}

bool UiSystem::PressAreaOf(const GameObject& object, UiRect& out) {
  if (!RectOf(object, out)) return false;
  out = PressArea(out);
  return true;
}

std::vector<bool> UiSystem::Dimmed(const UiNodes& nodes) {
  std::vector<bool> dim(nodes.size(), false);
  const ModalDialog* dialog = hw::TopDialog(nodes);
  if (!dialog) return dim;
  size_t i = 0;
  while (i < nodes.size() && nodes[i].object != dialog->gameObject()) ++i;
  const GameObject* control = nullptr;  // the dimmed control whose subtree is being drawn
  for (++i; i < nodes.size(); ++i) {
    const GameObject* o = nodes[i].object;
    if (o->IsDescendantOf(dialog->gameObject())) continue;
    if (control && !o->IsDescendantOf(control)) control = nullptr;
    if (!control && UsableControl(*o)) control = o;
    dim[i] = control != nullptr;
  }
  return dim;
}

void UiSystem::PaintFocusRing(std::vector<OverlayQuad>& out, bool drawsPixels, const UiNodes& nodes) {
  if (!focus_.ringShown()) return;
  const ModalDialog* top = hw::TopDialog(nodes);
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].object != focus_.focused()) continue;
    if (!UiFocus::Focusable(nodes, i, top)) return;
    // A yellow band with a dark edge inside and out, so it shows on light and dark buttons alike.
    UiPainter painter(out, drawsPixels, texts_, nodes[i].scale);
    const float s = std::max(1.f, nodes[i].scale);
    auto frame = [&](float outset, float width, const Vec4& colour) {
      UiRect r{nodes[i].rect.min - Vec2(outset), nodes[i].rect.max + Vec2(outset)};
      painter.Fill({r.min, {r.max.x, r.min.y + width}}, colour);
      painter.Fill({{r.min.x, r.max.y - width}, r.max}, colour);
      painter.Fill({{r.min.x, r.min.y + width}, {r.min.x + width, r.max.y - width}}, colour);
      painter.Fill({{r.max.x - width, r.min.y + width}, {r.max.x, r.max.y - width}}, colour);
    };
    frame(9.f * s, 2.f * s, Vec4(0.1f, 0.1f, 0.1f, 0.9f));
    frame(7.f * s, 5.f * s, Vec4(1.f, 0.84f, 0.1f, 1.f));
    frame(2.f * s, 1.5f * s, Vec4(0.1f, 0.1f, 0.1f, 0.9f));
    return;
  }
}

void UiSystem::DrawOverlay(std::vector<OverlayQuad>& out, Vec2, bool drawsPixels) {
  UiNodes nodes;
  Collect(nodes);
  const std::vector<bool> dim = Dimmed(nodes);
  std::vector<std::pair<Dropdown*, Node>> open;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    UiPainter painter(out, drawsPixels, texts_, n.scale);
    Vec4 tint = TintFor(*n.object);
    if (dim[i]) tint *= Vec4(0.45f, 0.45f, 0.45f, 0.8f);
    for (auto* g : n.object->GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) g->Paint(painter, n.rect, tint);
    if (auto* d = n.object->GetComponent<Dropdown>(); d && d->isActiveAndEnabled() && d->expanded()) open.push_back({d, n});
  }
  PaintFocusRing(out, drawsPixels, nodes);
  // Open lists go over everything else.
  for (auto& [d, n] : open) {
    UiPainter painter(out, drawsPixels, texts_, n.scale);
    d->PaintList(painter, n.rect);
  }
  texts_.EndFrame();
}

GameObject* UiSystem::Raycast(Vec2 p) {
  UiNodes nodes;
  Collect(nodes);
  return TopmostCatcher(nodes, p);
}

GameObject* UiSystem::focused() {
  UiNodes nodes;
  Collect(nodes);
  focus_.Update(nodes, {});
  return focus_.focused();
}

ModalDialog* UiSystem::TopDialog() {
  UiNodes nodes;
  Collect(nodes);
  return hw::TopDialog(nodes);
}

bool UiSystem::RectOf(const GameObject& object, UiRect& out) {
  float scale = 1.f;
  return RectOf(object, out, scale);
}

bool UiSystem::RectOf(const GameObject& object, UiRect& out, float& scale) {
  UiNodes nodes;
  Collect(nodes);
  for (auto& n : nodes)
    if (n.object == &object) {
      out = n.rect;
      scale = n.scale;
      return true;
    }
  return false;
}

int UiSystem::PressesOver(const GameObject& object) {
  const Input& in = engine_.input();
  // Nothing on the screen: no need to lay the UI out (the on-screen controls ask every frame).
  if (in.touches().empty() && !in.GetMouseButton(0)) return 0;
  UiRect r;
  if (!RectOf(object, r)) return 0;
  int n = 0;
  for (const Touch& t : in.pointers())
    if (t.phase != Touch::Phase::Ended && r.Contains(t.position)) ++n;
  return n;
}

bool UiSystem::OnPointerDown(Vec2 p, int pointerId) {
  UiNodes nodes;
  Collect(nodes);
  // An open drop-down list is on top: a press picks an option or closes the list.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    auto* d = it->object->GetComponent<Dropdown>();
    if (!d || !d->isActiveAndEnabled() || !d->expanded()) continue;
    // A press on an option picks it; anywhere else (the drop-down itself included) only closes
    // the list, and the press goes no further.
    int option = d->OptionAt(p, it->rect);
    d->Hide();
    if (option >= 0) {
      Canvas::SoundClick(*d);  // a choice clicks; a press that only closes the list does not
      d->SetValue(option);
    }
    return true;
  }
  if (int hit = PressedNode(nodes, p); hit >= 0) {
    auto it = nodes.begin() + hit;
    // The nearest handler on the hit object or above it, up to its canvas.
    for (GameObject* o = it->object; o; o = o->parent()) {
      for (auto& c : o->components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h || !c->isActiveAndEnabled()) continue;
        if (!h->acceptsPointer()) return true;
        UiRect rect = it->rect;
        for (auto& n : nodes)
          if (n.object == o) rect = n.rect;
        // A pointer holds one element at a time; a finger id seen again starts a new press.
        std::erase_if(presses_, [&](const Press& old) { return old.pointer == pointerId; });
        Press press{pointerId, Ref<Component>(c.get()), h, {p, Vec2(0.f), p, rect}};
        presses_.push_back(press);
        if (UsableControl(*o)) focus_.FollowTap(*o);
        CallGame(c.get(), "OnPointerDown", [&] { h->OnUiPointerDown(press.event); });
        return true;
      }
      if (o->GetComponent<Canvas>()) break;
    }
    return true;
  }
  return false;
}

void UiSystem::OnInput() {
  const Input& in = engine_.input();
  // Handlers may press or release elements of their own; walk a copy and keep what is still held.
  std::vector<Press> held;
  for (Press& press : std::vector<Press>(std::move(presses_))) {
    if (!press.component) continue;
    const Touch* p = in.FindPointer(press.pointer);
    if (p && p->phase == Touch::Phase::Began) {  // this frame's press was just delivered
      held.push_back(press);
      continue;
    }
    PointerEventData e = press.event;
    if (p) e.position = p->position;
    e.delta = e.position - press.event.position;
    press.event.position = e.position;
    if (p && p->phase != Touch::Phase::Ended) {
      if (press.component->isActiveAndEnabled())
        CallGame(press.component.get(), "OnDrag", [&] { press.handler->OnUiDrag(e); });
      held.push_back(press);
    } else {
      CallGame(press.component.get(), "OnPointerUp", [&] { press.handler->OnUiPointerUp(e); });
    }
  }
  // Presses made by the handlers above come after the ones still held.
  held.insert(held.end(), presses_.begin(), presses_.end());
  presses_ = std::move(held);

  // The focus is looked at again only when a key or the pad asks, or a dialog opened or closed, so
  // an idle UI is not laid out for it every frame.
  const UiFocus::Intent intent = focus_.Read(in);
  const uint64_t dialogChanges = engine_.services().Get<ModalDialogs>().changes;
  if (intent.any() || dialogChanges != dialogChangesSeen_ || focusStale_) {
    dialogChangesSeen_ = dialogChanges;
    focusStale_ = false;
    UiNodes nodes;
    Collect(nodes);
    focus_.Update(nodes, intent);
  }
}

void UiSystem::OnSceneChanged(const std::string&) {
  focus_.Forget();
  focusStale_ = true;
}

}  // namespace hw
