#pragma once
// The minimap keeps its camera height in the player's profile, beside the game's own keys: the
// minimap's view of its engine's profile store.
#include <string>

#include "platform/minimap/MinimapProfile.h"

namespace hw {

class Engine;

class ProfileMinimapHeight final : public MinimapProfile {
 public:
  explicit ProfileMinimapHeight(Engine& engine) : engine_(engine) {}
  bool ReadFloat(const std::string& key, float& out) override;
  void WriteFloat(const std::string& key, float value) override;

 private:
  Engine& engine_;
};

}  // namespace hw
