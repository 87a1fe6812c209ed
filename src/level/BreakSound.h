#pragma once
// The one break sound of the level scene, played by every breakable object that shatters.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RegisteredInstance.h"

namespace hw {

class AudioSource;
class TypeBuilder;

class BreakSound : public Component, public RegisteredInstance<BreakSound> {
 public:
  void Awake() override { RegisterInstance(); }
  void Start() override;
  void Play();

  static void Describe(TypeBuilder& t);

 private:
  Ref<AudioSource> break_sound_;
};

}  // namespace hw
