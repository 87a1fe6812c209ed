/*
 * Keeps one RenderWorld per Engine address in a function-local map: Of creates the entry on first
 * use, and Forget destroys it.
 */
#include "platform/render/RenderWorld.h"

#include <map>
#include <memory>

namespace hw {

namespace {
std::map<Engine*, std::unique_ptr<RenderWorld>>& Worlds() {
  static std::map<Engine*, std::unique_ptr<RenderWorld>> worlds;
  return worlds;
}
}  // namespace

RenderWorld& RenderWorld::Of(Engine& engine) {
  auto& w = Worlds()[&engine];
  if (!w) w = std::make_unique<RenderWorld>();
  return *w;
}

void RenderWorld::Forget(Engine& engine) { Worlds().erase(&engine); }

}  // namespace hw
