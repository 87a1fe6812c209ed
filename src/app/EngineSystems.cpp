#include "app/EngineSystems.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"

namespace hw {

namespace {
std::unique_ptr<RenderBackend> OrNull(std::unique_ptr<RenderBackend> b) {
  return b ? std::move(b) : std::make_unique<NullRenderBackend>();
}
}  // namespace

EngineSystems::EngineSystems(Engine& engine, std::unique_ptr<RenderBackend> render, std::unique_ptr<AudioBackend> audioBackend)
    : renderer(engine, OrNull(std::move(render))), ui(engine, renderer), physics(engine), audio(engine, std::move(audioBackend)) {
  physics.SetScreenRaySource([&engine](Vec2 p) -> std::optional<Ray> {
    Ray ray;
    if (!ScreenPointToWorldRay(engine, p, ray)) return std::nullopt;
    return ray;
  });
}

}  // namespace hw
