#pragma once
// What the truck's wheels throw up: dust from each wheel that rolls off the made road (off every
// paved road band, `RoadStrip::paved`), more the faster it goes, and white smoke from the wheels
// that spin while the tyres burn. Two particle systems of its own carry them, made at start. Where
// nothing is ever drawn (a headless run) it takes itself away before its first frame.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "scenery/RoadSurfaces.h"

namespace hw {

class ParticleSystem;
class TypeBuilder;
class VehicleController;
class WheelCollider;

class WheelDust : public Component {
 public:
  // Scene-set.
  Ref<VehicleController> CarController;
  float dustPerMetre = 1.2f;     // puffs per metre a wheel rolls off the road
  float dustFromSpeed = 8.f;     // km/h below which a wheel raises none
  float smokePerSecond = 30.f;   // puffs per second from each spinning wheel while the tyres burn
  Vec4 dust_color{0.66f, 0.58f, 0.44f, 0.5f};
  Vec4 smoke_color{0.88f, 0.88f, 0.9f, 0.55f};

  // Whether `point` lies on a paved band of a road that is shown.
  bool OnRoad(Vec3 point) const;
  // Puffs put out so far, and the systems carrying them (null where nothing is drawn).
  int64_t dustPuffs() const { return dustPuffs_; }
  int64_t smokePuffs() const { return smokePuffs_; }
  ParticleSystem* dust() const { return dust_.get(); }
  ParticleSystem* smoke() const { return smoke_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder& t);

 private:
  ParticleSystem* MakeSystem(const char* name, const Vec4& color, float gravity, float growth);
  std::vector<WheelCollider*> wheels_;
  std::vector<float> dustDue_, smokeDue_;  // puffs owed to each wheel, carried between frames
  RoadSurfaces roads_;
  Ref<ParticleSystem> dust_, smoke_;
  int64_t dustPuffs_ = 0, smokePuffs_ = 0;
};

}  // namespace hw
