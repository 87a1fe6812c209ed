#pragma once
// The values a new profile receives on its first garage visit, written in a fixed order:
// every vehicle's stats and ownership, "selected_level", "coins", every vehicle's prices, and
// "firstrun" = 1 last, so an interrupted first visit is simply done again on the next.
#include <vector>

namespace hw {

class CoinsController;
class UpgradeController;
class VehicleSettings;

class FirstRunDefaults {
 public:
  // Writes the defaults when "firstrun" reads 0; returns whether it did. `vehicles` is the
  // garage's list in order (index = vehicle index); a vehicle without settings (null) is skipped.
  // The balance is written back as it stands: a new profile reads 0, and coins a gift paid in
  // the menu before the first garage visit are kept.
  static bool WriteIfNewProfile(const std::vector<VehicleSettings*>& vehicles, UpgradeController& upgrades,
                                CoinsController& coins);
};

}  // namespace hw
