#pragma once
#include <string>

namespace hw {

// The profile as the minimap sees it: one float by key.
class MinimapProfile {
 public:
  virtual ~MinimapProfile() = default;
  // False when the key is absent.
  virtual bool ReadFloat(const std::string& key, float& out) = 0;
  virtual void WriteFloat(const std::string& key, float value) = 0;
};

}  // namespace hw
