/*
 * Tests describe a scene as JSON strings, load it through the engine's own scene loader and drive
 * it with injected pointer input, frame by frame. The JSON helpers bind a button's click to an op
 * on a Recorder object placed beside the canvas, so a click ends up as a name in a list that the
 * test compares. The component types have to be registered before a scene is loaded, which the
 * fixture's constructor sees to.
 */
#pragma once
// A headless engine with the UI system and a scene read from JSON text, for the UI tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Animation.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace hw::test {

// Records the operations UI bindings call on it, by name.
class Recorder : public Component {
 public:
  // Kept in order of arrival, so a test can check which binding ran first as well as how often.
  std::vector<std::string> calls;
  std::vector<double> numbers;
  std::vector<Component*> controls;
  void Hit() { calls.push_back("Hit"); }
  void Other() { calls.push_back("Other"); }
  void Picked(int i) { numbers.push_back(i); }
  void PickedControl(Dropdown* d) { controls.push_back(d); }
  // Reads held() during the call, so the entry tells whether the press was still on when the event
  // fired.
  void Touched(PointerEvents* p) { calls.push_back(p->held() ? "touch-held" : "touch-up"); }
  // These strings are what the "op" field of a binding in the scene JSON refers to.
  static void Describe(TypeBuilder& t) {
    t.Op("Hit", &Recorder::Hit)
        .Op("Other", &Recorder::Other)
        .Op("Picked", &Recorder::Picked)
        .Op("PickedControl", &Recorder::PickedControl)
        .Op("Touched", &Recorder::Touched);
  }
};

// The registry is global and each fixture instance runs this, so the same names are registered
// again for every test in a process.
inline void RegisterUiTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<Canvas>("Canvas");
  r.Register<RectTransform>("RectTransform");
  r.Register<Text>("Text");
  r.Register<Image>("Image");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  r.Register<Dropdown>("Dropdown");
  r.Register<ModalDialog>("ModalDialog");
  r.Register<PointerEvents>("PointerEvents");
  r.Register<Animation>("Animation");
  r.Register<Recorder>("Recorder");
}

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : ui(engine, nullptr) {
    RegisterUiTypes();
    // At this size the canvas scale is 1, so reference units equal pixels and the canvas centre is
    // (640, 360).
    engine.services().Get<RenderWorld>().screenSize = Vec2(1280, 720);
  }

  // Loads {"objects": [...]} given as the text of the array.
  void Load(const std::string& objects) {
    // Process id and test name keep test processes running side by side from overwriting each
    // other's scene.
    auto path = std::filesystem::temp_directory_path() /
                ("hw_ui_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    {
      // The inner scope closes the stream, so the text is on disk before the loader opens it.
      std::ofstream out(path);
      out << "{\"objects\": [" << objects << "]}";
    }
    std::string error;
    ASSERT_TRUE(engine.LoadSceneFile(path.string(), "UiTest", &error)) << error;
    std::filesystem::remove(path);
  }

  GameObject& Obj(const std::string& path) {
    GameObject* o = engine.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Recorder& recorder() { return *Obj("Recorder").GetComponent<Recorder>(); }

  // A press and release at a window point, through the engine's input like a real tap.
  void Tap(Vec2 p) {
    // Press and release each get their own frame; a click has reached its bindings when Tap
    // returns.
    engine.injectedInput()->SetPointer(p, true);
    engine.RunFrames(1);
    engine.injectedInput()->SetPointer(p, false);
    engine.RunFrames(1);
  }

  // Declared before ui, which is constructed from it and must be destroyed first.
  Engine engine{EngineConfig{.assetsRoot = HAULWAY_ASSETS_DIR}};  // the build's, with the font
  UiSystem ui;
};

// A button object: centred at `pos` (reference units from the canvas centre), `size` big.
inline std::string ButtonJson(const std::string& name, Vec2 pos, Vec2 size, const std::string& op,
                              bool active = true, bool interactable = true) {
  // Strings are pasted in unescaped, so name and op must hold no quotes or backslashes. The Image
  // matters: it is what catches the pointer for the button.
  return "{\"name\": \"" + name + "\", \"active\": " + (active ? "true" : "false") +
         ", \"components\": ["
         "{\"type\": \"RectTransform\", \"anchoredPosition\": [" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
         "], \"sizeDelta\": [" + std::to_string(size.x) + ", " + std::to_string(size.y) +
         "]}, {\"type\": \"Image\"}, {\"type\": \"Button\", \"interactable\": " + (interactable ? "true" : "false") +
         ", \"onClick\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"" + op + "\"}]}]}";
}

// Yields two root objects, so a caller may append ", {...}" for a third; children is a
// comma-separated list without a trailing comma.
inline std::string CanvasJson(const std::string& children) {
  return "{\"name\": \"Recorder\", \"components\": [{\"type\": \"Recorder\"}]},"
         "{\"name\": \"Canvas\", \"components\": [{\"type\": \"Canvas\"}], \"children\": [" +
         children + "]}";
}

}  // namespace hw::test
