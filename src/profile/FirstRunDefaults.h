#pragma once
// The values a new profile receives on its first garage visit, written in a fixed order:
// every vehicle's stats and ownership, "selected_level", "coins", every vehicle's prices, and
// "firstrun" = 1 last. All of them are saved as one change: a profile has all of its defaults or
// none, and one without them receives them on the next garage visit.
#include <vector>

namespace hw {

class CoinsController;
class Engine;
class UpgradeController;
class VehicleSettings;

class FirstRunDefaults {
 public:
  enum class Outcome { AlreadySetUp, Written, NotSaved };
  // Writes the defaults when "firstrun" reads 0. NotSaved: they could not be saved, and the
  // profile reads as new again. `vehicles` is the
  // garage's list in order (index = vehicle index); a vehicle without settings (null) is skipped.
  // The balance is written back as it stands: a new profile reads 0, and coins a gift paid in
  // the menu before the first garage visit are kept.
  static Outcome WriteIfNewProfile(Engine& engine, const std::vector<VehicleSettings*>& vehicles,
                                   UpgradeController& upgrades, CoinsController& coins);
};

}  // namespace hw
