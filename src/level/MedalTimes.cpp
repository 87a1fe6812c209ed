/*
 * Describes the gold time to the type builder as "gold_ms".
 */
#include "level/MedalTimes.h"

#include "platform/core/TypeBuilder.h"

namespace hw {

void MedalTimes::Describe(TypeBuilder& t) { t.Field("gold_ms", &MedalTimes::gold_ms); }

}  // namespace hw
