#pragma once
// A level's medal times, on its root: gold is the time the autopilot takes with the first truck
// on its starting stats (tools/levels measures and writes it), silver and bronze follow from it.
#include <cstdint>

#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class MedalTimes : public Component {
 public:
  int32_t gold_ms = 0;  // 0: the level gives no medals

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
