/*
 * Repairs the stored level index first, then reads it back and switches terrains and level roots
 * to match. Because roots are set both on and off, SelectLevel can run again after the stored
 * index has changed.
 */
#include "level/LevelSelection.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

void LevelSelection::SelectLevel() {
  // A negative index is as far out of range as one past the end: both would leave no level at all.
  int stored = profile::ReadInt(engine(), keys::kSelectedLevel);
  // With no levels, 0 is out of range as well: it is stored again, the loop below does nothing and
  // terrain1 is shown.
  if (stored >= levelCount() || stored < 0) profile::WriteInt(engine(), keys::kSelectedLevel, 0);

  if (terrain1) terrain1->SetActive(false);
  if (terrain2) terrain2->SetActive(false);
  int selected = profile::ReadInt(engine(), keys::kSelectedLevel);
  Ref<GameObject>& terrain = selected < kFirstLevelOnTerrain2 ? terrain1 : terrain2;
  if (terrain) terrain->SetActive(true);

  // An unset root is passed over, though its index is still logged.
  for (int i = 0; i < levelCount(); ++i) {
    GameObject* root = levels[static_cast<size_t>(i)].get();
    if (i == selected) {
      if (root) root->SetActive(true);
      Debug::Log("level " + std::to_string(i) + " activated");
    } else {
      if (root) root->SetActive(false);
      Debug::Log("level " + std::to_string(i) + " deactivated");
    }
  }
}

void LevelSelection::Describe(TypeBuilder& t) {
  t.Field("levels", &LevelSelection::levels)
      .Field("terrain1", &LevelSelection::terrain1)
      .Field("terrain2", &LevelSelection::terrain2)
      .Op("SelectLevel", &LevelSelection::SelectLevel);
}

}  // namespace hw
