#pragma once
// An in-memory profile that also remembers every write, in order, for tests of write order.
#include <string>
#include <vector>

#include "platform/store/MemoryProfileStore.h"

namespace hw::test {

class RecordingStore final : public ProfileStore {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return inner_.GetFloat(key, fallback); }
  bool SetInt(std::string_view key, int32_t value) override {
    writes.push_back(std::string(key) + "=" + std::to_string(value));
    return inner_.SetInt(key, value);
  }
  bool SetFloat(std::string_view key, float value) override {
    writes.push_back(std::string(key) + "=" + std::to_string(value) + "f");
    return inner_.SetFloat(key, value);
  }

  std::vector<std::string> writes;

 private:
  MemoryProfileStore inner_;
};

}  // namespace hw::test
