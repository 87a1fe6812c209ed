#pragma once
// The full-screen loading overlay of a front-end scene: hidden when the scene starts, shown by the
// controls that change scene, just before they do.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RegisteredInstance.h"

namespace hw {

class GameObject;
class TypeBuilder;

// instance(engine): the panel of the last scene whose panel started; not cleared when that scene goes.
class LoadingPanel : public Component, public RegisteredInstance<LoadingPanel> {
 public:
  Ref<GameObject> loading_panel;  // the overlay

  void Start() override;
  void Show();
  // Takes the overlay away again: the scene it announced could not be loaded, and this one goes on.
  void Hide();

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
