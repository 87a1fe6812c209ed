#pragma once
// The one table of layer names (0..31). The engine's own names are built in; the game adds its own
// at start-up. Scene files may give a layer by number or by name.
#include <string>
#include <string_view>

namespace hw {

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr unsigned kAll = 0xFFFFFFFFu;
  static constexpr unsigned kDefaultRaycastMask = ~(1u << kIgnoreRaycast);

  static void Define(int layer, std::string name);
  static int NameToLayer(std::string_view name);  // -1 when unknown
};

}  // namespace hw
