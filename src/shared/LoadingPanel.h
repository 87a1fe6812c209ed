#pragma once
// The full-screen loading overlay of a front-end scene: hidden when the scene starts, shown by the
// controls that change scene, just before they do.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class TypeBuilder;

class LoadingPanel : public Component {
 public:
  Ref<GameObject> loading_panel;  // the overlay

  // The panel of the last scene whose panel started; not cleared when that scene goes.
  static LoadingPanel* instance() { return instance_.get(); }
  static LoadingPanel* GetInstance() { return instance_.get(); }

  void Start() override;
  void Show();

  static void Describe(TypeBuilder& t);

 private:
  static inline Ref<LoadingPanel> instance_;
};

}  // namespace hw
