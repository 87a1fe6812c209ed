#pragma once
// The rendering system: each frame it gathers the enabled cameras, the sun, the mesh renderers
// and particles of the render world, culls them against each camera's view, asks the overlay
// drawers (the UI, the minimap) for their quads and hands the frame to the backend.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQuality.h"

namespace hw {

// Whether `engine` ever shows a frame: false headless under the null backend (or with no renderer),
// where what only makes pictures (skid marks, dust) is better not made.
bool DrawsAnyFrame(Engine& engine);

class Renderer final : public EngineSystem {
 public:
  Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render() override;
  // Short of memory or ending: the meshes no renderer holds go (their GPU copies follow).
  void OnAppEvent(AppEvent event) override;

  void AddOverlay(OverlayDrawer* drawer);
  void RemoveOverlay(OverlayDrawer* drawer);

  // Writes the next drawn frame to a PNG. Check lastScreenshotError() after that frame.
  void RequestScreenshot(std::string path);
  const std::string& lastScreenshotError() const { return screenshotError_; }
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  // The pixels of the last captured frame (empty under the null backend).
  const Bitmap& lastCapture() const { return capture_; }

  RenderBackend& backend() { return *backend_; }

  // What the frames draw from now on (the graphics setting).
  void SetQuality(const RenderQuality& quality) { quality_ = quality; }
  const RenderQuality& quality() const { return quality_; }
  // Draws a heavy frame (a screen of lit, shadowed layers) into a picture of the window's size and
  // times it, without showing it: how the graphics setting is picked at the first start.
  // Negative when the backend draws no pixels.
  double MeasureProbeFrameMs();
  // Draw calls and items of the last frame. Under a backend that draws no pixels the frame is not
  // built at all unless a screenshot is asked for; then these are worked out when asked for, as
  // that backend would count them for the scene as it stands.
  const FrameStats& lastFrameStats();
  // Builds the frame without drawing it (tests, benchmarks).
  RenderFrame BuildFrame();

 private:
  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<OverlayDrawer*> overlays_;
  void DrawFrame(Bitmap* capture);

  RenderQuality quality_;
  FrameStats stats_;
  bool statsPending_ = false;  // frames were skipped since stats_ was counted
  std::string screenshotPath_;
  std::string screenshotError_;
  Bitmap capture_;
};

}  // namespace hw
