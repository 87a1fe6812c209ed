// The graphics setting: picked by a timed frame at the first start and kept, switched from the
// settings dialog, and read back after a restart; what is stored is what the renderer draws with.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/GraphicsSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Text.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

// Draws nothing, but says it draws pixels and times each frame it is asked to at `ms`.
class TimedBackend final : public RenderBackend {
 public:
  explicit TimedBackend(double ms, bool pixels = true) : ms_(ms), pixels_(pixels) {}
  int measured = 0;
  Vec2 screenSize() const override { return {1280.f, 720.f}; }
  bool drawsPixels() const override { return pixels_; }
  void Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) override { null_.Draw(frame, stats, capture); }
  std::string description() const override { return "timed"; }
  double MeasureDrawMs(const RenderFrame&) override {
    ++measured;
    return ms_;
  }

 private:
  double ms_;
  bool pixels_;
  NullRenderBackend null_;
};

constexpr const char* kScene = R"({"objects": [
  {"name": "Graphics", "components": [{"type": "GraphicsSettings", "quality_label": "Label"}]},
  {"name": "Label", "components": [{"type": "Text"}]}]})";

class GraphicsSettingsTest : public ::testing::Test {
 protected:
  GraphicsSettingsTest() {
    auto& r = TypeRegistry::Global();
    r.Register<GraphicsSettings>("GraphicsSettings");
    r.Register<Text>("Text");
    assets.Write("scenes/Graphics.json", kScene);
  }
  // A start of the app on the same profile, on a GPU that takes `ms` for the heavy frame.
  void Start(double ms, bool pixels = true, MemoryProfileStore* profile = nullptr) {
    renderer.reset();
    engine = std::make_unique<Engine>(assets.Config());
    UseProfileStore(*engine, profile ? *profile : store);
    auto b = std::make_unique<TimedBackend>(ms, pixels);
    backend = b.get();
    renderer = std::make_unique<Renderer>(*engine, std::move(b));
    GraphicsSettings::ApplyStored(*engine);
    ASSERT_TRUE(engine->LoadSceneNow("Graphics"));
    engine->RunFrames(1);
  }
  bool low() const { return !renderer->quality().shadows; }
  std::string label() { return engine->Find("Label")->GetComponent<Text>()->text; }

  MemoryProfileStore store;
  TempAssets assets;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;
  TimedBackend* backend = nullptr;
};

}  // namespace

TEST_F(GraphicsSettingsTest, TheFirstStartTimesAHeavyFrameAndKeepsWhatItPicks) {
  struct Case {
    const char* what;
    int stored;  // before the start; 0: absent
    double ms;
    bool pixels;
    bool measures;
    int storedAfter;
    bool low;
  } cases[] = {
      {"slow GPU", 0, GraphicsSettings::kSlowProbeMs * 2, true, true, GraphicsSettings::kLow, true},
      {"fast GPU", 0, GraphicsSettings::kSlowProbeMs / 4, true, true, GraphicsSettings::kHigh, false},
      {"no pixels to time", 0, 1.0, false, false, 0, false},
      {"a choice kept", GraphicsSettings::kHigh, GraphicsSettings::kSlowProbeMs * 2, true, false, GraphicsSettings::kHigh, false},
      {"a stored low", GraphicsSettings::kLow, 1.0, true, false, GraphicsSettings::kLow, true},
      {"no quality stored", 7, 1.0, true, true, GraphicsSettings::kHigh, false},
  };
  for (const Case& c : cases) {
    MemoryProfileStore fresh;
    if (c.stored) fresh.SetInt("haulway_graphics_quality", c.stored);
    Start(c.ms, c.pixels, &fresh);
    EXPECT_EQ(backend->measured > 0, c.measures) << c.what;
    EXPECT_EQ(fresh.GetInt("haulway_graphics_quality", 0), c.storedAfter) << c.what;
    EXPECT_EQ(low(), c.low) << c.what;
    EXPECT_EQ(label(), c.low ? "Graphics: Low" : "Graphics: High") << c.what;
    renderer.reset();  // before the profile they use goes
    engine.reset();
  }
}

TEST_F(GraphicsSettingsTest, TheButtonSwitchesAtOnceAndTheChoiceHoldsAfterARestart) {
  Start(GraphicsSettings::kSlowProbeMs / 4);
  ASSERT_FALSE(low());
  engine->Find("Graphics")->GetComponent<GraphicsSettings>()->ToggleQuality();
  EXPECT_TRUE(low());
  EXPECT_EQ(label(), "Graphics: Low");
  EXPECT_EQ(store.GetInt("haulway_graphics_quality", 0), GraphicsSettings::kLow);
  Start(GraphicsSettings::kSlowProbeMs / 4);  // a fast GPU, but the player chose
  EXPECT_EQ(backend->measured, 0);
  EXPECT_TRUE(low());
  EXPECT_EQ(label(), "Graphics: Low");
  // A save that fails changes nothing: what is shown is what is saved.
  store.RefuseSaves(SaveProblem::DiskFull);
  engine->Find("Graphics")->GetComponent<GraphicsSettings>()->ToggleQuality();
  EXPECT_TRUE(low());
  EXPECT_EQ(label(), "Graphics: Low");
  EXPECT_EQ(store.GetInt("haulway_graphics_quality", 0), GraphicsSettings::kLow);
}
