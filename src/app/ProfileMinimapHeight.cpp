#include "app/ProfileMinimapHeight.h"

#include <cmath>
#include <limits>

#include "platform/store/EngineProfileStore.h"

namespace hw {

bool ProfileMinimapHeight::ReadFloat(const std::string& key, float& out) {
  // The store answers an absent key with the fallback: NaN stands for "absent" here.
  float v = ProfileStoreOf(engine_).GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (std::isnan(v)) return false;
  out = v;
  return true;
}

void ProfileMinimapHeight::WriteFloat(const std::string& key, float value) { ProfileStoreOf(engine_).SetFloat(key, value); }

}  // namespace hw
