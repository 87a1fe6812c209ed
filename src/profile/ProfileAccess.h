#pragma once
// The game's four profile operations on the current store. Every read passes 0 / 0.0, so an absent
// key reads as zero; every read goes to the store again, so a value written anywhere is what the
// next read sees.
#include <cstdint>
#include <string_view>

#include "platform/store/CurrentProfileStore.h"
#include "platform/store/ProfileChange.h"

namespace hw::profile {

inline int32_t ReadInt(std::string_view key) { return CurrentProfileStore().GetInt(key, 0); }
inline float ReadFloat(std::string_view key) { return CurrentProfileStore().GetFloat(key, 0.f); }
inline bool WriteInt(std::string_view key, int32_t value) { return CurrentProfileStore().SetInt(key, value); }
inline bool WriteFloat(std::string_view key, float value) { return CurrentProfileStore().SetFloat(key, value); }

// One player action's writes, saved together or not at all (see ProfileChange).
class Change : public ProfileChange {
 public:
  Change() : ProfileChange(CurrentProfileStore()) {}
};

}  // namespace hw::profile
