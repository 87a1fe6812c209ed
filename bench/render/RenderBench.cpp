// Frame time of a level-sized view under Mesa: 2,000 boxes and 200 UI elements at 1280 x 720,
// beside a frame that only clears and presents, in the same run. Uses a window when there is a
// display (run under xvfb-run -a), else an offscreen context.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace hw {
namespace {

// Falls back to the offscreen context when no window opens, even with DISPLAY set, and may return
// null if that fails too.
std::unique_ptr<RenderBackend> Backend() {
  std::string error;
  if (std::getenv("DISPLAY")) {
    WindowOptions o;
    // With vsync on, presenting would wait for the screen, and the wait would hide the cost of the
    // frame.
    o.vsync = false;
    if (auto b = OpenWindowBackend(o, &error)) return b;
  }
  return OpenOffscreenBackend(1280, 720, &error);
}

void BuildScene(Engine& engine, bool full) {
  GameObject* cam = engine.CreateObject("Cam");
  cam->transform().SetPosition({0, 30, -60});
  cam->transform().SetEulerAngles({25, 0, 0});
  cam->AddComponent<Camera>();
  // The baseline scene ends here, with a camera and nothing to draw.
  if (!full) return;
  engine.CreateObject("Sun")->AddComponent<Light>();
  MeshPtr box = MakeBox();
  for (int i = 0; i < 2000; ++i) {
    GameObject* o = engine.CreateObject("Box");
    // 50 columns by 40 rows, 2 units apart: x runs from -50 to 48 and z from 0 to 78.
    o->transform().SetPosition({static_cast<float>(i % 50) * 2.f - 50.f, 0.f, static_cast<float>(i / 50) * 2.f});
    auto* r = o->AddComponent<MeshRenderer>();
    // All boxes share one mesh and differ in position and in one of seven reds, from 0.3 to 0.9.
    r->SetMesh(box);
    r->color = Vec4(0.3f + 0.7f * static_cast<float>(i % 7) / 7.f, 0.5f, 0.4f, 1.f);
  }
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    GameObject* o = engine.CreateObject("E", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    // 20 to a row and 10 rows, 60 apart: x runs from 40 to 1180 and y from 40 to 580, so the 50 x
    // 30 elements do not overlap.
    rt->anchoredPosition = Vec2(static_cast<float>(i % 20) * 60.f + 40.f, static_cast<float>(i / 20) * 60.f + 40.f);
    rt->sizeDelta = Vec2(50, 30);
    // Odd elements are see-through images that need blending; even ones each show a different
    // number, so no two texts are alike.
    if (i % 2)
      o->AddComponent<Image>()->color = Vec4(0.1f, 0.3f, 0.8f, 0.8f);
    else
      o->AddComponent<Text>()->text = std::to_string(i);
  }
}

void Frame(benchmark::State& state, bool full) {
  auto backend = Backend();
  if (!backend) {
    // Without a context the benchmark is marked as failed with this message, and it must return
    // before the timing loop.
    state.SkipWithError("no OpenGL");
    return;
  }
  // The renderer and UI are given references to the engine, so it is declared first and destroyed
  // last.
  Engine engine;
  Renderer renderer(engine, std::move(backend));
  UiSystem ui(engine, renderer);
  BuildScene(engine, full);
  engine.RunFrames(3);  // uploads and text rasterising happen once
  for (auto _ : state) engine.RunFrames(1);
  // Figures of the last frame alone, not a sum; the scene stands still, so one frame speaks for
  // the run.
  state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
  state.counters["itemsDrawn"] = renderer.lastFrameStats().itemsDrawn;
}

void BM_ClearAndPresent(benchmark::State& state) { Frame(state, false); }
void BM_Boxes2000Ui200(benchmark::State& state) { Frame(state, true); }

BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Boxes2000Ui200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace hw

BENCHMARK_MAIN();
