// The shipped screens on phones of several shapes and densities and on a desktop: every driving
// control and HUD button is at least a fingertip (9 mm) big, on screen and clear of the others;
// everything else draws exactly as laid out and still takes a fingertip's press beside it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TouchTarget.h"

using namespace hw;
using namespace hw::test;

namespace {

struct Screen {
  const char* name;
  Vec2 size;
  float dpi;  // 0: none known, a 6.5-inch phone is assumed
};

struct State {
  const char* name;
  const char* scene;
  int controls;                       // the steering scheme stored before the scene loads
  std::function<void(Engine&)> open;  // brings the screen to the state, may be empty
};

struct Phone {
  MemoryProfileStore store;
  Engine engine{ShippedAssets()};
  ProfileStore& useStore = UseProfileStore(engine, store);
  EngineSystems systems;
  explicit Phone(const Screen& s) : systems(engine, std::make_unique<NullRenderBackend>(s.size)) {
    engine.services().Get<RenderWorld>().dotsPerInch = s.dpi;
  }
};

void Walk(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (auto& c : o.children()) Walk(*c, out);
}

bool UnderTarget(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* t = p->GetComponent<TouchTarget>(); t && t->isActiveAndEnabled()) return true;
  return false;
}

bool IsControl(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->acceptsPointer()) return true;
  return false;
}

bool Within(const GameObject* o, const GameObject& control) {
  for (; o; o = o->parent())
    if (o == &control) return true;
  return false;
}

float Distance(const UiRect& r, Vec2 p) {
  return glm::length(glm::max(glm::max(r.min - p, p - r.max), Vec2(0.f)));
}

bool Inside(const UiRect& a, const UiRect& b) {
  return a.min.x >= b.min.x && a.min.y >= b.min.y && a.max.x <= b.max.x && a.max.y <= b.max.y;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

TEST(TouchErgonomics, ControlsFitAFingertipOnEveryScreenAndDrawAsLaidOut) {
  const Screen screens[] = {
      {"2340x1080, 6.5 inch", {2340, 1080}, 0.f},
      {"2400x1080, 6.5 inch", {2400, 1080}, 0.f},
      {"2340x1080, 5.8 inch", {2340, 1080}, 444.f},
      {"desktop 1280x720", {1280, 720}, 96.f},
  };
  auto call = [](const char* object, const char* op) {
    return [=](Engine& e) { e.SendMessage(object, op); };
  };
  const State states[] = {
      {"menu", "Menu", 1, {}},
      {"menu settings", "Menu", 1, call("MenuNavigation", "SettingsClick")},
      {"garage", "Garage", 1, {}},
      {"garage upgrade", "Garage", 1, call("DialogController", "ShowUpgradeSpeedDialog")},
      {"garage rewards", "Garage", 1, call("DialogController", "ShowRewardsDialog")},
      {"level select", "SelectLevel", 1, {}},
      {"level, tilt and its card", "Scene", 0, {}},
      {"level, buttons", "Scene", 1, {}},
      {"level, wheel", "Scene", 2, {}},
      {"level paused", "Scene", 2, call("HUD", "PauseDialogShow")},
      {"level crashed", "Scene", 1, call("HUD", "CrashDialogShow")},
      {"level tutorial", "Scene", 1, [](Engine&) {}},
  };
  for (const Screen& screen : screens) {
    for (const State& state : states) {
      SCOPED_TRACE(std::string(screen.name) + ", " + state.name);
      Phone phone(screen);
      phone.store.SetInt("firstrun", 1);
      phone.store.SetInt("controls", state.controls);
      // The first level shows its tutorial; the others start driving.
      phone.store.SetInt("selected_level", std::string(state.name) == "level tutorial" ? 0 : 3);
      std::string error;
      ASSERT_TRUE(phone.engine.LoadSceneNow(state.scene, &error)) << error;
      phone.engine.RunFrames(2);
      if (state.open) state.open(phone.engine);
      phone.engine.RunFrames(3);
      UiSystem& ui = phone.systems.ui;
      RenderWorld& world = phone.engine.services().Get<RenderWorld>();
      const float fingertip = TouchTarget::kFingertipMillimetres * world.pixelsPerMillimetre();

      std::vector<GameObject*> objects;
      for (auto& root : phone.engine.roots()) Walk(*root, objects);
      std::map<GameObject*, UiRect> drawn;
      for (GameObject* o : objects)
        if (UiRect r; ui.RectOf(*o, r)) drawn[o] = r;
      ASSERT_FALSE(drawn.empty());

      // The fingertip-sized controls: big enough, on screen, and clear of one another.
      std::vector<std::pair<GameObject*, UiRect>> targets;
      for (auto& [o, r] : drawn)
        if (auto* t = o->GetComponent<TouchTarget>(); t && t->isActiveAndEnabled()) targets.push_back({o, r});
      if (std::string(state.scene) == "Scene") {
        EXPECT_GE(targets.size(), 5u);
      }
      for (size_t i = 0; i < targets.size(); ++i) {
        const auto& [o, r] = targets[i];
        EXPECT_GE(r.size().x, fingertip - 0.01f) << o->name;
        EXPECT_GE(r.size().y, fingertip - 0.01f) << o->name;
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.size.x && r.max.y <= screen.size.y) << o->name;
        for (size_t j = i + 1; j < targets.size(); ++j)
          EXPECT_FALSE(Overlap(r, targets[j].second)) << o->name << " and " << targets[j].first->name;
      }

      // Everything else draws where it would if no control grew at all.
      const float dpi = world.dotsPerInch;
      world.dotsPerInch = 1.f;  // a fingertip is a third of a pixel
      for (auto& [o, r] : drawn) {
        UiRect laidOut;
        ASSERT_TRUE(ui.RectOf(*o, laidOut)) << o->name;
        if (UnderTarget(*o)) continue;
        EXPECT_EQ(r.min, laidOut.min) << o->name;
        EXPECT_EQ(r.max, laidOut.max) << o->name;
      }
      world.dotsPerInch = dpi;

      // Each control that a press on it reaches takes one beside it, within a fingertip, unless
      // the place is on another control (one it does not lie on) or nearer to one.
      std::vector<std::pair<GameObject*, UiRect>> controls;
      for (auto& [o, r] : drawn)
        if (!UnderTarget(*o) && IsControl(*o) && Within(ui.PressTarget(r.center()), *o)) controls.push_back({o, r});
      auto expected = [&](Vec2 p, GameObject* self, const UiRect& selfRect) {
        GameObject* best = self;
        float bestDistance = Distance(selfRect, p);
        for (auto& [o, r] : controls) {
          if (o == self || Inside(selfRect, r)) continue;
          UiRect area;
          if (!ui.PressAreaOf(*o, area) || !area.Contains(p)) continue;
          float d = Distance(r, p);
          if (d < bestDistance) {
            best = o;
            bestDistance = d;
          }
        }
        return best;
      };
      int small = 0;
      for (auto& [o, r] : controls) {
        for (int axis = 0; axis < 2; ++axis) {
          float margin = (fingertip - r.size()[axis]) * 0.5f;
          if (margin < 2.f) continue;
          ++small;
          for (float side : {-1.f, 1.f}) {
            Vec2 p = r.center();
            p[axis] += side * (r.size()[axis] * 0.5f + margin * 0.8f);
            EXPECT_TRUE(Within(ui.PressTarget(p), *expected(p, o, r))) << o->name << " along axis " << axis << side;
          }
        }
      }
      if (screen.dpi != 96.f && std::string(state.scene) != "Scene") {
        EXPECT_GT(small, 0);
      }
    }
  }
}
