#include "platform/render/RenderTargets.h"

namespace hw {

std::shared_ptr<Texture> RenderTargets::Get(const std::string& name, int width, int height) {
  if (auto it = byName_.find(name); it != byName_.end())
    if (auto t = it->second.lock()) {
      t->ResizeTarget(width, height);
      return t;
    }
  // Entries whose target is gone: each minimap draws into a target of its own name, so without
  // this the table would keep one dead entry for every level played.
  std::erase_if(byName_, [](const auto& entry) { return entry.second.expired(); });
  auto t = Texture::NewRenderTarget(name, width, height);
  byName_[name] = t;
  return t;
}

std::string RenderTargets::NewName(std::string_view prefix) { return std::string(prefix) + std::to_string(named_++); }

}  // namespace hw
