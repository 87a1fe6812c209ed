#pragma once
// Flashing lights and a siren on a vehicle that has them, switched by the HUD's lights button.
// The flashing is counted in frames: a lit light holds for lights_frame_length + 1 frames.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RegisteredInstance.h"

namespace hw {

class AudioSource;
class GameObject;
class TypeBuilder;

// instance(engine): the lights that started last; null when none has or it is gone.
class PoliceLights : public Component, public RegisteredInstance<PoliceLights> {
 public:

  // Scene-set.
  std::vector<Ref<GameObject>> lights;  // in flashing order
  int lights_frame_length = 25;

  bool lights_active = false;

  void Start() override;
  void Update() override { Lighten(); }
  void SwitchLightState();

  int light_counter() const { return light_counter_; }

  static void Describe(TypeBuilder& t);

 private:
  void StopLights();
  void Lighten();
  void SwitchLight();

  int light_counter_ = 0;
  int counter_ = 0;
  Ref<AudioSource> siren_sound_;
};

}  // namespace hw
