/*
 * Moves one shared splash object to each player collider entering the water trigger and plays its
 * particles, while a flag set on entry and cleared on exit decides whether the sound plays too.
 */
#include "level/WaterSplash.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "shared/Tags.h"

namespace hw {

void WaterSplash::Start() { splash_sound_ = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>()); }

void WaterSplash::OnTriggerEnter(Collider& other) {
  GameObject& entering = *other.gameObject();
  if (entering.tag != tags::kPlayer) return;
  if (GameObject* splash = water_splash_particles.get()) {
    Transform& t = splash->transform();
    t.SetRotation(entering.transform().rotation());
    Vec3 at = entering.transform().position();
    // Placed before it is activated, so it comes on at the new spot: a truck at (10, 2, 5) over
    // water at height 0 puts it at (9, 0, 8).
    t.SetPosition({at.x + kOffsetX, transform().position().y, at.z + kOffsetZ});
    // The splash waits switched off (costing nothing a frame) until the first truck comes.
    splash->SetActive(true);
    // Nothing here switches the splash off again, so later entries depend on this call.
    for (auto* particles : splash->GetComponentsInChildren<ParticleSystem>()) particles->Play();
  }
  if (!in_water_ && splash_sound_) splash_sound_->Play();
  in_water_ = true;
}

void WaterSplash::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag == tags::kPlayer) in_water_ = false;
}

void WaterSplash::Describe(TypeBuilder& t) { t.Field("water_splash_particles", &WaterSplash::water_splash_particles); }

}  // namespace hw
