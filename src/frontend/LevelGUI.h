#pragma once
// The level selection screen's pages of numbered level buttons. Button i of page p shows level
// number p * B + i + 1 (B buttons per page); a level is open when its index (number - 1) is not
// above "level_current_reach". Pressing an open level stores it, tells the host and loads the
// level scene; pressing a locked one does nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace hw {

class Button;
class GameObject;
class TypeBuilder;

class LevelGUI : public Component {
 public:
  // Scene-set.
  std::vector<Ref<Button>> buttons;    // one page, in display order; their count is the page size
  int number_of_scenes = 1;            // pages
  Ref<GameObject> arrow_left;
  Ref<GameObject> arrow_right;
  std::string sprite_locked_button;    // picture file under the assets folder
  std::string sprite_unlocked_button;  // picture file under the assets folder

  int counter() const { return counter_; }

  void Awake() override;
  void Start() override;

  void ArrowLeftClick();
  void ArrowRightClick();
  // `button` is the pressed level button; its label, not its place, names the level.
  void LevelClick(Button* button);

  static void Describe(TypeBuilder& t);

 private:
  void ShowSet(int start);
  void RefreshGUI();

  int counter_ = 0;
  Sprite locked_;
  Sprite unlocked_;
};

}  // namespace hw
