/*
 * Counts the work in a frame without drawing it, adding to the caller's FrameStats, whose draw
 * counts therefore have to arrive at zero, as Renderer::BuildFrame leaves them.
 */
#include <set>
#include <tuple>

#include "platform/render/RenderBackend.h"

namespace hw {

void NullRenderBackend::Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) {
  if (frame.shadow.enabled) {
    std::set<const MeshData*> meshes;
    for (auto& item : frame.shadow.casters) {
      meshes.insert(item.mesh.get());
      stats.vertices += static_cast<int64_t>(item.mesh->indices.size());
    }
    stats.drawCalls += static_cast<int>(meshes.size());
  }
  for (auto& pass : frame.passes) {
    if (pass.sky) ++stats.drawCalls;
    std::set<std::tuple<const MeshData*, const Texture*, bool>> groups;
    for (auto& item : pass.items) {
      // Three opaque items sharing mesh, texture and lit flag count as one call; three transparent
      // ones count as three.
      if (item.transparent)
        ++stats.drawCalls;
      else
        groups.insert({item.mesh.get(), item.texture.get(), item.lit});
      ++stats.itemsDrawn;
      stats.vertices += static_cast<int64_t>(item.mesh->indices.size());
    }
    stats.drawCalls += static_cast<int>(groups.size());
  }
  stats.overlayQuads = static_cast<int>(frame.overlay.size());
  if (!frame.overlay.empty()) ++stats.drawCalls;
  // An empty bitmap makes Renderer::Render report that the backend draws no pixels.
  if (capture) *capture = Bitmap{};
}

}  // namespace hw
