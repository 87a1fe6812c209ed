/*
 * Registers itself as a duck asker while enabled. Its own address is the key, so withdrawing on
 * both disable and destroy does no harm.
 */
#include "platform/audio/MusicDuck.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void MusicDuck::OnEnable() {
  if (auto* sys = engine().services().Find<AudioSystem>()) sys->AddDuck(this);
}

void MusicDuck::OnDisable() {
  if (auto* sys = engine().services().Find<AudioSystem>()) sys->RemoveDuck(this);
}

void MusicDuck::OnDestroy() { OnDisable(); }

void MusicDuck::Describe(TypeBuilder&) {}

}  // namespace hw
