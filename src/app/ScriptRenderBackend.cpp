/*
 * Draws through a null backend until a capture is armed, then sends one frame to an offscreen
 * OpenGL backend. That backend is opened by the first ArmCapture and kept for later ones.
 */
#include "app/ScriptRenderBackend.h"

namespace hw {

ScriptRenderBackend::ScriptRenderBackend(int width, int height, bool gles)
    : size_(static_cast<float>(width), static_cast<float>(height)), null_(size_), gles_(gles) {}

ScriptRenderBackend::~ScriptRenderBackend() = default;

bool ScriptRenderBackend::ArmCapture(std::string* error) {
  // A failed open leaves openError_ set, so later calls report the same reason without trying
  // again.
  if (!offscreen_ && openError_.empty()) {
    offscreen_ = OpenOffscreenBackend(static_cast<int>(size_.x), static_cast<int>(size_.y), &openError_, gles_);
    if (!offscreen_ && openError_.empty()) openError_ = "no offscreen OpenGL";
  }
  if (!offscreen_) {
    if (error) *error = openError_;
    return false;
  }
  armed_ = true;
  return true;
}

void ScriptRenderBackend::Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) {
  if (armed_ && offscreen_) {
    // Cleared on use: each armed capture covers a single Draw, and the next frame goes back to the
    // null backend.
    armed_ = false;
    offscreen_->Draw(frame, stats, capture);
    return;
  }
  null_.Draw(frame, stats, capture);
}

bool ScriptRenderBackend::RecreateContext(std::string* error) {
  // Before the first capture there is no context to lose.
  return !offscreen_ || offscreen_->RecreateContext(error);
}

std::string ScriptRenderBackend::description() const {
  return offscreen_ ? "script (" + offscreen_->description() + " on capture)" : "script (null until a capture)";
}

}  // namespace hw
