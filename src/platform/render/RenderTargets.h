#pragma once
// An engine's render targets by name: a camera draws into the target its `targetTexture` names and
// an image shows the one its `renderTexture` names. They belong to one engine (found through
// `engine.services().Get<RenderTargets>()`), so two games in one process never draw into each
// other's pictures. A target lives while a camera or an image holds it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace hw {

class RenderTargets {
 public:
  // The target of that name, made at that size when nobody holds one; a camera asking for another
  // size resizes it.
  std::shared_ptr<Texture> Get(const std::string& name, int width, int height);
  // A name no target of this engine has had: `prefix` and a number.
  std::string NewName(std::string_view prefix);

 private:
  std::map<std::string, std::weak_ptr<Texture>> byName_;
  int named_ = 0;
};

}  // namespace hw
