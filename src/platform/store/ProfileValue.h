#pragma once
// One stored value with its type, and the key -> value map that stores keep in memory.
// Lookups take a string_view, so reading a key never allocates.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hw {

enum class ProfileValueType : uint8_t { Int, Float };

struct ProfileValue {
  ProfileValueType type = ProfileValueType::Int;
  int32_t i = 0;
  float f = 0.f;

  static ProfileValue Int(int32_t v) { return {ProfileValueType::Int, v, 0.f}; }
  static ProfileValue Float(float v) { return {ProfileValueType::Float, 0, v}; }
};

struct ProfileKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

class ProfileValueMap {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const {
    auto it = map_.find(key);
    return it != map_.end() && it->second.type == ProfileValueType::Int ? it->second.i : fallback;
  }
  float GetFloat(std::string_view key, float fallback) const {
    auto it = map_.find(key);
    return it != map_.end() && it->second.type == ProfileValueType::Float ? it->second.f : fallback;
  }
  void Put(std::string_view key, const ProfileValue& v) {
    if (auto it = map_.find(key); it != map_.end())
      it->second = v;
    else
      map_.emplace(std::string(key), v);
  }
  void Erase(std::string_view key) {
    if (auto it = map_.find(key); it != map_.end()) map_.erase(it);
  }
  size_t size() const { return map_.size(); }

 private:
  std::unordered_map<std::string, ProfileValue, ProfileKeyHash, std::equal_to<>> map_;
};

}  // namespace hw
