#pragma once
// The profile store: the player's progress and settings, a persistent map from text keys to
// 32-bit integers and 32-bit floats. The game reaches the current one through CurrentProfileStore().
#include <cstdint>
#include <string_view>

namespace hw {

class ProfileStore {
 public:
  ProfileStore() = default;
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;
  virtual ~ProfileStore() = default;

  // The stored value when the key holds a value of that type; otherwise (absent, or stored as the
  // other type) `fallback`. A key is only ever a key: any text is fine, quotes and semicolons too.
  virtual int32_t GetInt(std::string_view key, int32_t fallback) const = 0;
  virtual float GetFloat(std::string_view key, float fallback) const = 0;

  // True once the value is stored for good: it survives the process being killed the moment the
  // call returns. False when it could not be stored (the reason is logged); the key then keeps
  // the value it had, and every read goes on seeing that value.
  virtual bool SetInt(std::string_view key, int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;

  // Folds the write journal into the main file. Slow-ish (milliseconds): call it between scenes,
  // never in the middle of a frame. Stores without a journal do nothing.
  virtual void Checkpoint() {}
};

}  // namespace hw
