/*
 * Keeps one 32-slot table of layer names, built on first use, which Define overwrites slot by slot
 * and NameToLayer searches from slot 0 upward.
 */
#include "platform/core/Layers.h"

#include <array>
#include <mutex>

namespace hw {
namespace {
std::array<std::string, 32>& Table() {
  static std::array<std::string, 32> t = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return t;
}
}  // namespace

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Table()[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  auto& t = Table();
  // Unnamed slots never match, and a name held by two slots gives the lower number.
  for (size_t i = 0; i < t.size(); ++i)
    if (!t[i].empty() && t[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace hw
