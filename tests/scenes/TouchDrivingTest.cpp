// Several fingers on the level's on-screen controls at once, through the window's own touch
// events: each control follows the finger that pressed it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "platform/render/WindowInput.h"
#include "platform/vehicle/VehicleController.h"
#include "level/VehicleSelection.h"

using namespace hw;
using namespace hw::test;

namespace {

EngineConfig WithInput(EngineConfig c, InputSource* input) {
  c.input = input;
  return c;
}

// The level with the steering wheel scheme, its input coming from SDL's event queue.
struct TouchLevel {
  MemoryProfileStore store;
  std::unique_ptr<InputSource> window = CreateWindowInput();
  Engine engine{WithInput(ShippedAssets(), window.get())};
  ProfileStore& useStore = UseProfileStore(engine, store);
  EngineSystems systems{engine};
  VehicleController* car = nullptr;

  TouchLevel() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    store.SetInt("firstrun", 1);
    store.SetInt("controls", 2);  // the steering wheel
    store.SetInt("selected_level", 3);
    std::string error;
    if (!engine.LoadSceneNow("Scene", &error)) throw std::runtime_error(error);
    engine.RunFrames(2);
    car = VehicleSelection::instance(engine)->CarController();
  }
  UiRect Rect(const char* path) {
    UiRect r;
    GameObject* o = engine.Find(path);
    EXPECT_TRUE(o && systems.ui.RectOf(*o, r)) << path;
    return r;
  }
  // A finger event as the window reports it: positions normalised, the origin at the top left.
  void Finger(int id, Vec2 pixels, Uint32 type) {
    Vec2 screen = systems.ui.screenSize();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixels.x / screen.x;
    e.tfinger.y = 1.f - pixels.y / screen.y;
    e.tfinger.pressure = 1.f;
    SDL_PushEvent(&e);
  }
};

enum class Control { Gas, WheelLeftEdge, Pause };

}  // namespace

// One finger on the gas, a second near the left edge of the wheel (a tenth of its width in: -0.80),
// and a third on pause: the wheel reads its own finger's place whatever the others do, and each
// reads on the frame its finger goes down.
TEST(TouchDriving, EachControlFollowsTheFingerThatPressedIt) {
  const std::vector<std::vector<Control>> cases = {
      {Control::Gas, Control::WheelLeftEdge},
      {Control::Gas, Control::WheelLeftEdge, Control::Pause},
  };
  for (const auto& fingers : cases) {
    TouchLevel s;
    ASSERT_NE(s.car, nullptr);
    ASSERT_TRUE(s.engine.Find("HUD/SteeringWheel")->ActiveInHierarchy());
    ASSERT_EQ(s.systems.ui.screenSize(), Vec2(1280.f, 720.f));  // the window input's size without a window
    UiRect wheel = s.Rect("HUD/SteeringWheel");
    bool paused = false;
    for (size_t i = 0; i < fingers.size(); ++i) {
      int id = static_cast<int>(i) + 3;  // finger ids are the device's own, not a count from 0
      switch (fingers[i]) {
        case Control::Gas: s.Finger(id, s.Rect("HUD/GasPedal").center(), SDL_FINGERDOWN); break;
        case Control::WheelLeftEdge:
          s.Finger(id, Vec2(wheel.min.x + wheel.size().x * 0.1f, wheel.center().y), SDL_FINGERDOWN);
          break;
        case Control::Pause:
          s.Finger(id, s.Rect("HUD/PauseButton").center(), SDL_FINGERDOWN);
          paused = true;
          break;
      }
      s.engine.RunFrames(1);
      EXPECT_TRUE(s.car->controls.gas) << "after finger " << i;
      if (i >= 1) {
        EXPECT_NEAR(s.car->controls.wheel, -0.8f, 0.02f) << "after finger " << i;
      }
    }
    EXPECT_EQ(s.engine.Find("HUD/PauseDialog")->ActiveInHierarchy(), paused);
    // The wheel's finger slides right past the wheel's centre and lifts: the wheel follows, then
    // springs back to centre while the gas stays held.
    s.Finger(4, wheel.center() + Vec2(wheel.size().x * 0.25f, 0.f), SDL_FINGERMOTION);
    s.engine.RunFrames(1);
    EXPECT_NEAR(s.car->controls.wheel, 0.5f, 0.02f);
    s.Finger(4, wheel.center(), SDL_FINGERUP);
    s.engine.RunFrames(1);
    EXPECT_EQ(s.car->controls.wheel, 0.f);
    EXPECT_TRUE(s.car->controls.gas);
    s.Finger(3, s.Rect("HUD/GasPedal").center(), SDL_FINGERUP);
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.car->controls.gas);
  }
}

// The touch path's own delay: frames from a finger landing on the gas until the vehicle's fixed
// step drives with it, against the same count for a key, which the vehicle reads itself in its
// step. Frames run at 60 Hz and steps at 50 Hz, so the press lands at each of the six places of
// their cycle in turn; on a frame without a step neither can act before the next frame. The touch
// path adds nothing: the on-screen controls are read before the vehicle's step of the same frame.
TEST(TouchDriving, AFingerDrivesInTheSameFrameAsAKey) {
  // Frames until the vehicle drives, counting the frame the press lands in as 0.
  auto framesToDrive = [](int phase, bool finger) {
    TouchLevel s;
    s.engine.RunFrames(phase);
    EXPECT_EQ(s.car->throttle(), 0.f);
    if (finger) {
      s.Finger(7, s.Rect("HUD/GasPedal").center(), SDL_FINGERDOWN);
    } else {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.scancode = SDL_SCANCODE_W;
      SDL_PushEvent(&e);
    }
    for (int frame = 0; frame < 5; ++frame) {
      s.engine.RunFrames(1);
      if (s.car->throttle() > 0.f) return frame;
    }
    return -1;
  };
  std::vector<int> touch, key;
  for (int phase = 0; phase < 6; ++phase) {
    touch.push_back(framesToDrive(phase, true));
    key.push_back(framesToDrive(phase, false));
  }
  EXPECT_EQ(touch, key) << "extra frames on the touch path";
  EXPECT_EQ(std::count(touch.begin(), touch.end(), 0), 5) << "five frames of six have a step and drive at once";
}
