#pragma once
// The level page's best times: under each level button's number, the player's best time on that
// level and the medal it earned ("Best 1:12.4 · Gold"), empty before the level's first finish.
// Each button shows the level its label names, so the line follows the page the arrows turn to.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class LevelGUI;
class TypeBuilder;

class LevelBestTimes : public Component {
 public:
  Ref<hw::LevelGUI> LevelGUI;

  void LateUpdate() override;
  static void Describe(TypeBuilder& t);

 private:
  std::vector<std::string> shownFor_;  // the label each button's line was made for
};

}  // namespace hw
