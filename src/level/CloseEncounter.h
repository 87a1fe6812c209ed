#pragma once
// On each traffic vehicle: pays a bonus once per pass when the player vehicle drives close beside
// it. Two rays leave the vehicle along the fixed world X axes (they do not turn with the vehicle);
// the left one is cast only when the right one struck nothing. After a payment the vehicle is
// tagged "traffic_awarded" and pays nothing more until neither ray sees the player vehicle.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hw {

class CoinsController;
class TypeBuilder;

class CloseEncounter : public Component {
 public:
  static constexpr const char* kText = " Close Encounter";
  static constexpr int kBonusType = 1;

  // Scene-set.
  Ref<hw::CoinsController> CoinsController;
  int bonus_points = 0;       // coins per pass
  float hit_distance = 0.f;   // length of both rays, world units
  uint32_t layerMask = 0;     // the layers both rays strike

  void Update() override;

  bool got_hit() const { return got_hit_; }

  static void Describe(TypeBuilder& t);

 private:
  // What the component keeps of a ray cast: the struck object (the rigid body's object, else the
  // collider's), or nothing. Held weakly, so a record never outlives what it names.
  struct HitRecord {
    Ref<GameObject> object;
    bool NamesPlayer() const;
  };

  // Casts one ray from `from` into `record`, emptied first; true when it struck something.
  bool Cast(const Vec3& from, float directionX, HitRecord& record);
  void AddBonusPoints();

  HitRecord hit_left_;
  HitRecord hit_right_;
  bool got_hit_ = false;
  int hit_count_ = 0;
};

}  // namespace hw
