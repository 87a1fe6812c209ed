#pragma once
// A row of social icons that only ask the host to open a network's page; no reward.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class TypeBuilder;

class SocialClick : public Component {
 public:
  Ref<GameObject> social_icons;  // scene-set: the row, hidden until ShowSocialIcons

  void Start() override;
  // Host entry point or a control.
  void ShowSocialIcons();
  // Bound to each icon with its network name: the host operation "opensocial".
  void Click(std::string network);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
