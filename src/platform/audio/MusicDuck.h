#pragma once
// On a dialog: while its object is active, the music is ducked (AudioSystem::AddDuck), so the
// dialog is heard over a quieter tune. Several open dialogs duck it once.
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class MusicDuck : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
