#pragma once
// Pays a bonus once for each episode of tyre burning that reaches a speed threshold. It watches the
// player vehicle's controller every frame; a frame without burning re-arms it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class CoinsController;
class TypeBuilder;
class VehicleController;

class DriftBonus : public Component {
 public:
  static constexpr const char* kText = " Tire Burn Bonus";
  static constexpr int kBonusType = 0;

  // Scene-set.
  Ref<VehicleController> CarController;
  Ref<hw::CoinsController> CoinsController;
  int bonus_points = 0;     // coins per burn
  int speed_threshold = 0;  // km/h; the burn pays from this speed on (inclusive)

  void Update() override;
  // One frame's check with the controller's readings; Update feeds it the controller's values.
  void Check(bool tireBurn, float speedKmh);

  bool allow_bonus() const { return allow_bonus_; }

  static void Describe(TypeBuilder& t);

 private:
  void AddPoints();
  bool allow_bonus_ = true;
};

}  // namespace hw
