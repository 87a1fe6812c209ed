// Lines of an automation script (`haulway --script FILE`): each line is split by the script line
// parser and run by the automation driver against a small headless scene, one answer per line.
// Time only moves on the simulated clock, and at most kFrameBudget frames per input: a command
// asking for more gets an error answer from this harness instead of running on. The screenshot
// command is left out, as it writes where the script says.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/AutomationDriver.h"
#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "app/ScriptLine.h"
#include "app/UiCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/ScopedProfileStore.h"
#include "platform/store/MemoryProfileStore.h"

namespace {

constexpr int kFrameBudget = 600;  // ten seconds of game time
constexpr int kMaxLines = 64;

constexpr const char* kYardScene = R"({"objects": [
  {"name": "Coins", "components": [{"type": "CoinsController"}]},
  {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 200], "sizeDelta": [200, 80]}, {"type": "Image"},
      {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "Go", "raycastTarget": false}]}]},
    {"name": "Choice", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [300, 60]},
      {"type": "Dropdown", "options": ["a", "b", "c"]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";

struct OutOfFrames : std::runtime_error {
  OutOfFrames() : std::runtime_error("the fuzz harness's frame budget is spent") {}
};

// One engine for the whole run (its systems are slow to make); every input starts on a freshly
// loaded scene with nothing pressed and an empty profile.
struct Yard {
  const hw::fuzz::ScratchAssets& assets;
  std::unique_ptr<hw::Engine> engine;
  std::unique_ptr<hw::EngineSystems> systems;
  explicit Yard(const hw::fuzz::ScratchAssets& scratch) : assets(scratch) {
    hw::RegisterAllComponents(hw::TypeRegistry::Global());
    assets.Write("scenes/Yard.json", kYardScene);
    hw::EngineConfig config;
    config.assetsRoot = assets.root();
    engine = std::make_unique<hw::Engine>(config);
    systems = std::make_unique<hw::EngineSystems>(*engine);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the game's own statics (the clip and mesh caches) may go first at exit, and
  // the engine's scene would reach them. The scratch folder, made first, is removed last.
  static const hw::fuzz::ScratchAssets scratch;
  static Yard& yard = *new Yard(scratch);
  hw::Engine& engine = *yard.engine;
  hw::MemoryProfileStore store;
  hw::ScopedProfileStore useStore(engine, store);
  hw::EngineSystems& systems = *yard.systems;
  engine.injectedInput()->state = hw::InputSnapshot{};
  if (!engine.LoadSceneNow("Yard")) __builtin_trap();
  engine.RunFrames(1);

  int framesLeft = kFrameBudget;
  auto runFrames = [&](int n) {
    if (n > framesLeft) throw OutOfFrames();
    if (n > 0) framesLeft -= n;
    engine.RunFrames(n);
  };
  auto runSeconds = [&](double s) {
    if (s * 60 > framesLeft) throw OutOfFrames();
    engine.RunFor(s);
    framesLeft -= static_cast<int>(s * 60);
  };
  hw::AutomationDriver driver(engine, {runFrames, runSeconds});
  hw::AddUiCommands(driver, engine, systems.ui, systems.renderer, runFrames);
  driver.AddCommand("screenshot", "screenshot FILE",
                    [](const hw::AutomationDriver::Args&) { return hw::CommandResult::Error("not in this harness"); });

  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int line = 0; line < kMaxLines && !text.empty(); ++line) {
    const size_t end = text.find('\n');
    const std::string one(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const hw::ScriptLine parsed = hw::ParseScriptLine(one);
    if (!parsed.ok() && !parsed.words.empty()) __builtin_trap();  // a refused line has no words
    const std::string answer = driver.RunLine(one);
    const bool blank = parsed.ok() && parsed.empty();
    if (blank != answer.empty()) __builtin_trap();  // every command line gets one answer
    if (!answer.empty() && answer.rfind("ok", 0) != 0 && answer.rfind("error: ", 0) != 0) __builtin_trap();
    if (engine.quitRequested()) break;
  }
  return 0;
}
