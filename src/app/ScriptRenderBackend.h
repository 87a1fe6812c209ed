#pragma once
// The render backend of a headless script run: draws nothing, like the null backend, until the
// script asks for a screenshot. Then it opens an offscreen OpenGL picture (once) and draws that one
// frame into it, so a long script pays for real drawing only on the frames it captures.
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace hw {

class ScriptRenderBackend final : public RenderBackend {
 public:
  ScriptRenderBackend(int width, int height, bool gles = false);
  ~ScriptRenderBackend() override;

  // Makes the next drawn frame a real one. False, with `error`, when no offscreen OpenGL exists here.
  bool ArmCapture(std::string* error);

  Vec2 screenSize() const override { return size_; }
  bool drawsPixels() const override { return armed_; }
  bool drawsAnyFrame() const override { return true; }  // the captured frames
  void Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) override;
  std::string description() const override;
  bool RecreateContext(std::string* error) override;

 private:
  Vec2 size_;
  NullRenderBackend null_;
  std::unique_ptr<RenderBackend> offscreen_;
  std::string openError_;
  bool gles_;
  bool armed_ = false;
};

}  // namespace hw
