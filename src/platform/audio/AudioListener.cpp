#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace hw {

namespace {
// Kept among the engine's services, so it is there with or without an audio system.
struct AudioPause {
  bool paused = false;
};
}  // namespace

bool AudioListener::pause(const Engine& engine) {
  const AudioPause* p = engine.services().Find<AudioPause>();
  return p && p->paused;
}

void AudioListener::SetPause(Engine& engine, bool paused) {
  AudioPause& p = engine.services().Get<AudioPause>();
  if (paused == p.paused) return;
  p.paused = paused;
  if (auto* sys = engine.services().Find<AudioSystem>()) sys->ApplyPause(paused);
}

}  // namespace hw
