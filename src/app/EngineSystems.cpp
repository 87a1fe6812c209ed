/*
 * Builds the renderer, UI, physics and audio in the engine's service table and keeps references to
 * them. Members initialise in their declared order, so the renderer already exists when the UI
 * takes its address.
 */
#include "app/EngineSystems.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"

namespace hw {

namespace {
std::unique_ptr<RenderBackend> OrNull(std::unique_ptr<RenderBackend> b) {
  return b ? std::move(b) : std::make_unique<NullRenderBackend>();
}
}  // namespace

EngineSystems::EngineSystems(Engine& engine, std::unique_ptr<RenderBackend> render, std::unique_ptr<AudioBackend> audioBackend)
    : renderer(engine.services().Emplace<Renderer>(engine, OrNull(std::move(render)))),
      ui(engine.services().Emplace<UiSystem>(engine, &renderer)),
      physics(engine.services().Emplace<PhysicsWorld>(engine)),
      audio(engine.services().Emplace<AudioSystem>(engine, std::move(audioBackend))) {
  // The callback captures the engine by reference; nullopt tells physics that this point gives no
  // ray.
  physics.SetScreenRaySource([&engine](Vec2 p) -> std::optional<Ray> {
    Ray ray;
    if (!ScreenPointToWorldRay(engine, p, ray)) return std::nullopt;
    return ray;
  });
}

}  // namespace hw
