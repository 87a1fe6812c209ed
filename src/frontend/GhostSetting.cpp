#include "frontend/GhostSetting.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

void GhostSetting::ToggleGhost() {
  profile::WriteInt(engine(), keys::kGhostHidden, profile::ReadInt(engine(), keys::kGhostHidden) != 0 ? 0 : 1);
  Refresh();  // shows what was saved, whether the write took or not
}

void GhostSetting::Refresh() {
  if (label) label->text = profile::ReadInt(engine(), keys::kGhostHidden) != 0 ? "Ghost off" : "Ghost on";
}

void GhostSetting::Describe(TypeBuilder& t) {
  t.Field("label", &GhostSetting::label).Op("ToggleGhost", &GhostSetting::ToggleGhost);
}

}  // namespace hw
