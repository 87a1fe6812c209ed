/*
 * Start looks up the AudioSource on its own object once, and Play does nothing while that
 * reference is empty.
 */
#include "level/BreakSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void BreakSound::Start() { break_sound_ = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>()); }

void BreakSound::Play() {
  if (break_sound_) break_sound_->Play();
}

void BreakSound::Describe(TypeBuilder& t) { t.Op("Play", &BreakSound::Play); }

}  // namespace hw
