#pragma once
// The game's four profile operations on an engine's store. Every read passes 0 / 0.0, so an absent
// key reads as zero; every read goes to the store again, so a value written anywhere is what the
// next read sees.
#include <cstdint>
#include <string_view>

#include "platform/store/EngineProfileStore.h"
#include "platform/store/ProfileChange.h"

namespace hw::profile {

inline int32_t ReadInt(Engine& engine, std::string_view key) { return ProfileStoreOf(engine).GetInt(key, 0); }
inline float ReadFloat(Engine& engine, std::string_view key) { return ProfileStoreOf(engine).GetFloat(key, 0.f); }
inline bool WriteInt(Engine& engine, std::string_view key, int32_t value) {
  return ProfileStoreOf(engine).SetInt(key, value);
}
inline bool WriteFloat(Engine& engine, std::string_view key, float value) {
  return ProfileStoreOf(engine).SetFloat(key, value);
}

// One player action's writes, saved together or not at all (see ProfileChange).
class Change : public ProfileChange {
 public:
  explicit Change(Engine& engine) : ProfileChange(ProfileStoreOf(engine)) {}
};

}  // namespace hw::profile
