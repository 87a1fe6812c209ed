/*
 * Hides the row of social icons at start, reveals it on request, and hands a clicked icon's
 * network name to the host as the argument of "opensocial"; nothing is stored or paid here.
 */
#include "frontend/SocialClick.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "shared/AndroidCaller.h"

namespace hw {

void SocialClick::Start() {
  if (social_icons) social_icons->SetActive(false);
}

void SocialClick::ShowSocialIcons() {
  if (social_icons) social_icons->SetActive(true);
}

void SocialClick::Click(std::string network) { AndroidCaller::NativeCall::CallArg("opensocial", network); }

void SocialClick::Describe(TypeBuilder& t) {
  t.Field("social_icons", &SocialClick::social_icons)
      .Op("ShowSocialIcons", &SocialClick::ShowSocialIcons)
      .Op("Click", &SocialClick::Click);
}

}  // namespace hw
