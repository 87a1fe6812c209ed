#pragma once
// Brings up the level stored under "selected_level": switches that level root on, every other one
// off, and shows the terrain of its range. Runs once, when the component is created, so only the
// selected level's components ever come to life.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class TypeBuilder;

class LevelSelection : public Component {
 public:
  std::vector<Ref<GameObject>> levels;  // the level roots, by level index
  Ref<GameObject> terrain1;             // shown for level indices 0..11
  Ref<GameObject> terrain2;             // shown for level indices 12 and up

  static constexpr int kFirstLevelOnTerrain2 = 12;

  void Awake() override { SelectLevel(); }
  void SelectLevel();
  int levelCount() const { return static_cast<int>(levels.size()); }

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
