/*
 * Owns the object trees and carries out their creation, copying, moving, activation and
 * destruction. Placed trees hang from roots_, while templates_ holds trees kept aside.
 * ActivateTree and DeactivateTree first settle the cached activeInHierarchy flags of a subtree and
 * then let the scheduler act on its components. Destruction has two stages: Destroy marks and
 * queues, and ProcessDestroys later closes the components and frees the memory. Between the two,
 * raw pointers stay valid while Refs already read as null.
 */
#include "platform/core/SceneGraph.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

// ---------------------------------------------------------------- building and moving

GameObject* SceneGraph::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(engine_, std::move(name));
  GameObject* raw = obj.get();
  GameObject::CoreState& s = State(*raw);
  s.detached = false;
  if (parent) {
    parent->AdoptChild(CoreAccess{}, std::move(obj));
    // Under an inactive parent the new object starts inactive, and OnAttached reads this flag to
    // decide whether a component wakes at once.
    s.activeInHierarchy = parent->ActiveInHierarchy();
  } else {
    roots_.push_back(std::move(obj));
    s.activeInHierarchy = true;
  }
  return raw;
}

std::vector<std::unique_ptr<GameObject>>& SceneGraph::SiblingsOf(GameObject& o) {
  if (GameObject* p = o.parent()) return State(*p).children;
  return roots_;  // templates stay where they are
}

void SceneGraph::Reparent(GameObject& child, GameObject* newParent) {
  GameObject::CoreState& s = State(child);
  if (newParent == s.parent) return;
  for (GameObject* p = newParent; p; p = p->parent())
    if (p == &child) return;  // would make a cycle
  auto& from = SiblingsOf(child);
  auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == &child; });
  if (it == from.end()) return;
  // Ownership is taken out before the erase, which would otherwise delete the child.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  if (newParent) {
    newParent->AdoptChild(CoreAccess{}, std::move(owned));
    s.detached = State(*newParent).detached;
  } else {
    s.parent = nullptr;
    s.detached = false;
    roots_.push_back(std::move(owned));
  }
  // Hooks are due only when the effective state changes: a move from one active parent to another
  // leaves both tests below false.
  bool shouldBeActive = s.activeSelf && (newParent ? newParent->ActiveInHierarchy() : !s.detached);
  if (shouldBeActive && !s.activeInHierarchy) ActivateTree(child);
  if (!shouldBeActive && s.activeInHierarchy) DeactivateTree(child);
}

// Copies one object and, by recursion, its live children, noting in remap which copy stands for
// which original. Component fields are left to Instantiate, since a field may refer to an object
// that is copied later.
std::unique_ptr<GameObject> SceneGraph::CopyTree(const GameObject& original, RefRemap& remap,
                                                 std::vector<std::pair<const Component*, Component*>>& copies) {
  auto copy = std::make_unique<GameObject>(engine_, original.name);
  copy->tag = original.tag;
  copy->SetLayer(original.layer());
  // An original that is switched off gives a copy that is switched off, which ActivateTree then
  // passes over.
  State(*copy).activeSelf = original.activeSelf();
  const Transform& from = original.transform();
  copy->transform().SetLocalPosition(from.localPosition());
  copy->transform().SetLocalRotation(from.localRotation());
  copy->transform().SetLocalScale(from.localScale());
  remap.map[&original] = copy.get();
  remap.map[&from] = &copy->transform();
  for (auto& c : original.components()) {
    if (!c->IsAlive()) continue;
    const TypeInfo* type = c->type();
    if (!type) {
      Debug::LogError(fmt::format("Instantiate: component {} on '{}' is not registered and is not copied",
                                  typeid(*c).name(), original.Path()));
      continue;
    }
    // The copy is detached until it is placed, so nothing wakes here.
    Component* nc = copy->AddComponent(*type);
    State(*nc).enabled = c->enabled();
    remap.map[c.get()] = nc;
    copies.emplace_back(c.get(), nc);
  }
  for (auto& child : original.children()) {
    if (!child->IsAlive()) continue;
    copy->AdoptChild(CoreAccess{}, CopyTree(*child, remap, copies));
  }
  return copy;
}

GameObject* SceneGraph::Instantiate(const GameObject& original, GameObject* parent, const std::pair<Vec3, Quat>* pose) {
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> copies;
  auto copy = CopyTree(original, remap, copies);
  // The whole tree exists by now, so remap can turn a reference to any copied object into one to
  // its copy. type() is not null here, because CopyTree leaves unregistered components out.
  for (auto& [src, dst] : copies)
    for (auto& f : src->type()->fields) f.copy(*src, *dst, remap);
  GameObject* raw = copy.get();
  if (parent) {
    parent->AdoptChild(CoreAccess{}, std::move(copy));
    // Below a detached parent the copy counts as detached too, and it wakes only if that parent is
    // active.
    State(*raw).detached = State(*parent).detached;
  } else {
    State(*raw).detached = false;
    roots_.push_back(std::move(copy));
  }
  // Placed before it wakes, so Awake and OnEnable already see the final pose.
  if (pose) raw->transform().SetPositionAndRotation(pose->first, pose->second);
  ActivateTree(*raw);
  return raw;
}

// ---------------------------------------------------------------- finding

GameObject* SceneGraph::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (!r->IsAlive() || r->name != head) continue;
    if (slash == std::string_view::npos) return r.get();
    // The rest of the path goes to the root's own Find. If that fails, the search goes on to the
    // next root with the same first name. Inactive roots are searched too, unlike in
    // FindActiveByName.
    if (auto* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
// Searches depth first, so a match deep under one root wins over a later root. An inactive object
// ends its branch, since nothing below it can be active in the hierarchy.
GameObject* FindActiveIn(GameObject& o, std::string_view name) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return nullptr;
  if (o.name == name) return &o;
  for (auto& c : o.children())
    if (auto* f = FindActiveIn(*c, name)) return f;
  return nullptr;
}
void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
  if (o.tag == tag) out.push_back(&o);
  for (auto& c : o.children()) CollectTagged(*c, tag, out);
}
}  // namespace

GameObject* SceneGraph::FindActiveByName(std::string_view name) const {
  for (auto& r : roots_)
    if (auto* f = FindActiveIn(*r, name)) return f;
  return nullptr;
}

std::vector<GameObject*> SceneGraph::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) CollectTagged(*r, tag, out);
  return out;
}

// ---------------------------------------------------------------- activation

void SceneGraph::OnAttached(Component& c) {
  // The sequence number is given on attaching, even if the object is inactive and the component
  // wakes much later.
  State(c).seq = scheduler_.NextSequence();
  GameObject& o = *c.gameObject();
  if (o.ActiveInHierarchy() && !State(o).destroying) {
    scheduler_.Wake(c);
    // Wake can run code that destroys or disables the component or switches its object off, so all
    // three are tested again.
    if (c.IsAlive() && c.enabled() && o.ActiveInHierarchy()) scheduler_.Enable(c);
  }
}

void SceneGraph::ActivateTree(GameObject& root) {
  // First the whole subtree's flags, so every Awake and OnEnable already sees its children active
  // in the hierarchy; then the hooks, in hierarchy order. Hooks may add, move, activate or destroy
  // objects, so each step checks again that its object is still alive and active.
  std::vector<GameObject*> all;
  Subtree(root, all);
  std::vector<Ref<GameObject>> woken;
  for (GameObject* o : all) {
    GameObject::CoreState& s = State(*o);
    if (s.activeInHierarchy || s.destroying) continue;
    // Reads a flag that this same loop may just have set, so parents must come before their
    // children in the list. The detached flag counts only for an object without a parent.
    bool parentActive = s.parent ? s.parent->ActiveInHierarchy() : !s.detached;
    if (!s.activeSelf || !parentActive) continue;
    s.activeInHierarchy = true;
    woken.emplace_back(o);
  }
  for (auto& ref : woken) {
    GameObject* o = ref.get();
    if (!o || !o->ActiveInHierarchy()) continue;
    // Walking a copy keeps the loop valid when a hook adds components, and the refs read as null
    // for those it destroys.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components()) comps.emplace_back(c.get());
    for (auto& cref : comps) {
      Component* c = cref.get();
      if (!c || !o->ActiveInHierarchy()) continue;
      scheduler_.Wake(*c);
      if (cref && c->enabled() && o->ActiveInHierarchy()) scheduler_.Enable(*c);
    }
  }
}

void SceneGraph::DeactivateTree(GameObject& root) {
  std::vector<GameObject*> all;
  Subtree(root, all);
  std::vector<Ref<GameObject>> stopped;
  for (GameObject* o : all) {
    GameObject::CoreState& s = State(*o);
    // Objects that were already inactive are passed over, so their components are not disabled a
    // second time.
    if (!s.activeInHierarchy) continue;
    bool parentActive = s.parent ? s.parent->ActiveInHierarchy() : !s.detached;
    if (s.activeSelf && parentActive) continue;
    s.activeInHierarchy = false;
    stopped.emplace_back(o);
  }
  for (auto& ref : stopped) {
    GameObject* o = ref.get();
    // Disabling an earlier component may have switched this object on again; it then keeps
    // running.
    if (!o || o->ActiveInHierarchy()) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components()) comps.emplace_back(c.get());
    for (auto& cref : comps) {
      if (Component* c = cref.get()) {
        // Deactivating an object stops its routines explicitly; SetEnabled makes no such call.
        scheduler_.StopRoutines(*c);
        scheduler_.Disable(*c);
      }
    }
  }
}

void SceneGraph::SetActive(GameObject& o, bool active) {
  GameObject::CoreState& s = State(o);
  if (s.activeSelf == active || s.destroying) return;
  s.activeSelf = active;
  // Below an inactive parent only activeSelf changes: ActivateTree finds the parent inactive and
  // wakes nothing. The new value takes effect when the parent is activated.
  if (active)
    ActivateTree(o);
  else
    DeactivateTree(o);
}

void SceneGraph::SetEnabled(Component& c, bool enabled) {
  Component::CoreState& s = State(c);
  if (s.enabled == enabled || s.destroying) return;
  s.enabled = enabled;
  // On an inactive object only the flag is stored; ActivateTree reads it when the object wakes.
  if (!c.gameObject()->ActiveInHierarchy()) return;
  if (enabled)
    scheduler_.Enable(c);
  else
    scheduler_.Disable(c);
}

// ---------------------------------------------------------------- destroy

void SceneGraph::Destroy(Object* target) {
  // A target that is already marked is ignored, so destroying something twice queues it once.
  if (!target || !target->IsAlive()) return;
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    std::vector<GameObject*> all;
    Subtree(*o, all);
    // The whole subtree is marked here, so Refs to children turn null together with those to the
    // parent. Only the top object is queued, as freeing it frees the rest.
    for (GameObject* g : all) {
      State(*g).destroying = true;
      g->MarkDestroyed(CoreAccess{});
      for (auto& c : g->components()) {
        State(*c).destroying = true;
        c->MarkDestroyed(CoreAccess{});
      }
      Component& t = g->transform();
      State(t).destroying = true;
      t.MarkDestroyed(CoreAccess{});
    }
    destroyObjects_.push_back(o);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c == &c->gameObject()->transform()) {
      Debug::LogError("a Transform cannot be destroyed; destroy its GameObject instead");
      return;
    }
    State(*c).destroying = true;
    c->MarkDestroyed(CoreAccess{});
    destroyComponents_.push_back(c);
  }
  anyDestroyed_ = true;
}

void SceneGraph::CloseTree(GameObject& o) {
  std::vector<GameObject*> all;
  Subtree(o, all);
  for (GameObject* g : all)
    for (auto& c : g->components()) scheduler_.Close(*c);
}

void SceneGraph::ProcessDestroys() {
  // Closing components can run code that destroys more, so passes repeat until nothing new is
  // queued.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The batch is moved out, so a Destroy during this pass fills the member queues and not the
    // vectors being walked.
    auto objects = std::move(destroyObjects_);
    auto comps = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    // An object whose ancestor is also queued goes with that ancestor.
    std::unordered_set<GameObject*> queued(objects.begin(), objects.end());
    std::vector<GameObject*> tops;
    for (GameObject* o : objects) {
      bool covered = false;
      // If a child is destroyed before its parent, both are queued. The walk up from the child
      // meets the parent, so only the parent stays in tops and the child is not freed twice.
      for (GameObject* p = o->parent(); p && !covered; p = p->parent()) covered = queued.count(p) > 0;
      if (!covered) tops.push_back(o);
    }
    // All closing comes before any freeing, so code run by Close can still reach the other objects
    // of the batch.
    for (GameObject* o : tops) CloseTree(*o);
    // A component whose object is being destroyed as well is left to the CloseTree of that object.
    for (Component* c : comps)
      if (!State(*c->gameObject()).destroying) scheduler_.Close(*c);
    // Runs between closing and freeing, while the components of the batch still exist.
    scheduler_.Purge();
    for (Component* c : comps) {
      GameObject& owner = *c->gameObject();
      if (State(owner).destroying) continue;  // freed with its object below
      std::erase_if(State(owner).components, [c](auto& u) { return u.get() == c; });
    }
    for (GameObject* o : tops) {
      if (GameObject* p = o->parent()) {
        std::erase_if(State(*p).children, [o](auto& u) { return u.get() == o; });
      } else {
        // An object without a parent is owned by one of these two lists; the erase on the other
        // finds nothing.
        std::erase_if(roots_, [o](auto& u) { return u.get() == o; });
        std::erase_if(templates_, [o](auto& u) { return u.get() == o; });
      }
    }
  }
  anyDestroyed_ = false;
}

void SceneGraph::DestroyAll() {
  // Destroy only marks and queues, so roots_ does not change under this loop. Templates are not
  // touched and outlive the scene.
  for (auto& r : roots_)
    if (r->IsAlive()) Destroy(r.get());
  ProcessDestroys();
  roots_.clear();
}

void SceneGraph::AdoptScene(std::vector<std::unique_ptr<GameObject>> newRoots) {
  // The assignment frees any roots still held without closing their components, so an old scene
  // has to go through DestroyAll first.
  roots_ = std::move(newRoots);
  std::vector<Ref<GameObject>> rootRefs;
  for (auto& r : roots_) {
    State(*r).parent = nullptr;
    State(*r).detached = false;
    rootRefs.emplace_back(r.get());
  }
  // Activation runs hooks that may add or destroy roots, so this loop walks the refs collected
  // above and not roots_ itself.
  for (auto& r : rootRefs)
    if (GameObject* o = r.get()) ActivateTree(*o);
}

// Takes ownership without activating the tree. Being outside roots_, it is not seen by the find
// functions, but the returned pointer can serve as an original for Instantiate.
GameObject* SceneGraph::KeepTemplate(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  templates_.push_back(std::move(root));
  return raw;
}

}  // namespace hw
