#pragma once
// Tutorial boxes over a level, one at a time, each dismissed with OK; the game runs at a hundredth
// of its speed while a box is up. By default a level's boxes show only on its first play.
// Runs after GameUI, whose start sets the time scale to 1, so the first box really is slowed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class Text;
class TypeBuilder;

class TutorialUI : public Component {
 public:
  static constexpr int kExecutionOrder = 10;  // after GameUI
  static constexpr float kBoxTimeScale = 0.01f;

  Ref<GameObject> tutorial_gui;
  bool show_only_once = true;
  std::vector<Ref<GameObject>> tutorial_boxes;
  // The first box's text, when it says how to drive: it names the controls of the device the
  // player uses (touch on a phone, keys on a keyboard, buttons on a pad), and follows a change.
  Ref<Text> controls_text;

  void Start() override;
  void Update() override;
  void OkClick();
  int counter() const { return counter_; }

  static void Describe(TypeBuilder& t);

 private:
  void ShowBox();
  void HideAll();
  int counter_ = 0;
};

}  // namespace hw
