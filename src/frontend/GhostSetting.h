#pragma once
// The settings card's ghost switch: whether a level with a best run shows its ghost. Kept under
// "haulway_ghost_hidden" (absent: shown).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class Text;
class TypeBuilder;

class GhostSetting : public Component {
 public:
  Ref<Text> label;  // "Ghost on" / "Ghost off"

  void Start() override { Refresh(); }
  void ToggleGhost();
  void Refresh();
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
