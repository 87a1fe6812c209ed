#pragma once
// A profile store that lives in memory only: the twin of the SQLite store for unit tests of game
// components, and the fallback when the app has set no store.
#include <string>
#include <unordered_map>

#include "platform/store/ProfileStore.h"
#include "platform/store/ProfileValue.h"

namespace hw {

class MemoryProfileStore final : public ProfileStore {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;

  size_t size() const { return values_.size(); }

 private:
  ProfileValueMap values_;
};

}  // namespace hw
