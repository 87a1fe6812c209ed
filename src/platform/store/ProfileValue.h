#pragma once
// One stored value with its type, and the key -> value map that stores keep in memory.
// Lookups take a string_view, so reading a key never allocates.
#include <cstdint>
#include <cstring>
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

// Keys are short texts made by the game ("vehicle_12_speed_price"): hashing them eight bytes at a
// time with multiply-xorshift steps is about twice as fast as the standard byte-wise hash, and
// reads are the store's hot path. Not noexcept on purpose: that keeps each key's hash stored in
// the map, so a lookup never hashes the other keys of its bucket again.
struct ProfileKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const {
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    uint64_t tail = 0;
    if (n) std::memcpy(&tail, p, n);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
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
  const ProfileValue* Find(std::string_view key) const {
    auto it = map_.find(key);
    return it != map_.end() ? &it->second : nullptr;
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
