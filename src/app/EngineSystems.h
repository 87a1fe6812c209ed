#pragma once
// The engine systems every run of the game has, windowed, headless or under test: rendering, the
// UI, physics (with taps cast from the main camera) and audio. They are made in the engine's
// service table and belong to the engine: they outlive its scene and go with it.
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace hw {

class Engine;

struct EngineSystems {
  // Null backends give the do-nothing twins of rendering and audio.
  EngineSystems(Engine& engine, std::unique_ptr<RenderBackend> render = nullptr,
                std::unique_ptr<AudioBackend> audio = nullptr);

  Renderer& renderer;
  UiSystem& ui;
  PhysicsWorld& physics;
  AudioSystem& audio;
};

}  // namespace hw
