#include "platform/store/MemoryProfileStore.h"

namespace hw {

int32_t MemoryProfileStore::GetInt(std::string_view key, int32_t fallback) const {
  return values_.GetInt(key, fallback);
}

float MemoryProfileStore::GetFloat(std::string_view key, float fallback) const {
  return values_.GetFloat(key, fallback);
}

bool MemoryProfileStore::SetInt(std::string_view key, int32_t value) {
  values_.Put(key, ProfileValue::Int(value));
  return true;
}

bool MemoryProfileStore::SetFloat(std::string_view key, float value) {
  values_.Put(key, ProfileValue::Float(value));
  return true;
}

}  // namespace hw
