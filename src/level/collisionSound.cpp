/*
 * Splits a hit into two steps. OnCollisionEnter only keeps the highest impact speed, and Update
 * turns that speed into a volume, plays the source and starts again from zero. Start has to read
 * the scene's volume first, because Update overwrites it on the source.
 */
#include "level/collisionSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"

namespace hw {

float collisionSound::VolumeFor(float impactSpeed) const {
  if (!(impactSpeed > quietSpeed)) return 0.f;  // also a speed that is not a number
  // Equal or reversed limits would make the division below meaningless, so anything above
  // quietSpeed is then at full volume.
  if (!(fullSpeed > quietSpeed)) return 1.f;
  // With limits 1 and 8, a speed of 4.5 gives 3.5 / 7 = 0.5.
  return std::min(1.f, (impactSpeed - quietSpeed) / (fullSpeed - quietSpeed));
}

float collisionSound::ImpactSpeed(const Collision& collision) {
  if (collision.contacts.empty()) return glm::length(collision.relativeVelocity);
  // The sign depends only on which way the normal faces, so it is dropped.
  return std::abs(glm::dot(collision.relativeVelocity, collision.contacts.front().normal));
}

void collisionSound::Start() {
  if (AudioSource* s = source.get()) fullVolume_ = s->volume;
}

void collisionSound::OnCollisionEnter(const Collision& collision) {
  const float speed = ImpactSpeed(collision);
  if (std::isfinite(speed)) strongest_ = std::max(strongest_, speed);
}

void collisionSound::Update() {
  const float share = VolumeFor(strongest_);
  strongest_ = 0.f;
  AudioSource* s = source.get();
  if (share <= 0.f || !s) return;
  // Scaled from the saved volume, not the current one, or each thud would shrink the next.
  s->volume = fullVolume_ * share;
  s->Play();
}

void collisionSound::Describe(TypeBuilder& t) {
  t.Field("source", &collisionSound::source)
      .Field("quietSpeed", &collisionSound::quietSpeed)
      .Field("fullSpeed", &collisionSound::fullSpeed);
}

}  // namespace hw
