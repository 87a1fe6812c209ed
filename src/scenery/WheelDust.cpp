/*
 * Turns the rolling and spinning of wheels into puffs from two particle systems. Start collects
 * the wheels and roads and makes both systems; Update then adds fractions of a puff to each
 * wheel's debt and emits the whole ones at its contact point. The wheel list and the two debt
 * lists share one index, so their lengths must stay equal.
 */
#include "scenery/WheelDust.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

namespace {
constexpr int kMaxPuffs = 400;  // per system; a cloud older than its lifetime is gone anyway
}  // namespace

void WheelDust::Awake() {
  if (!DrawsAnyFrame(engine())) Destroy(this);
}

ParticleSystem* WheelDust::MakeSystem(const char* name, const Vec4& color, float gravity, float growth) {
  GameObject* o = engine().CreateObject(name);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->count = 0;
  ps->lifetime = 1.8f;
  ps->speed = 1.6f;
  ps->speedVariation = 0.7f;
  ps->spread = 55.f;
  ps->gravity = gravity;
  ps->drag = 1.2f;
  ps->color = color;
  ps->size = 0.45f;
  ps->sizeGrowth = growth;
  ps->maxParticles = kMaxPuffs;
  // Setting the low bit keeps the seed from ever being zero.
  ps->seed = static_cast<uint32_t>(std::hash<std::string>{}(name)) | 1u;
  return ps;
}

void WheelDust::Start() {
  wheels_ = gameObject()->GetComponentsInChildren<WheelCollider>(true);
  dustDue_.assign(wheels_.size(), 0.f);
  smokeDue_.assign(wheels_.size(), 0.f);
  roads_.Gather(engine());
  // Dust settles slowly; smoke rises and spreads more.
  dust_ = Ref<ParticleSystem>(MakeSystem("WheelDust", dust_color, 0.4f, 3.f));
  smoke_ = Ref<ParticleSystem>(MakeSystem("TyreSmoke", smoke_color, -0.9f, 3.f));
}

bool WheelDust::OnRoad(Vec3 point) const { return roads_.Paved(point); }

void WheelDust::Update() {
  VehicleController* car = CarController.get();
  ParticleSystem* dust = dust_.get();
  ParticleSystem* smoke = smoke_.get();
  if (!car || !dust || !smoke) return;
  const float dt = time().deltaTime();
  // The speed is in km/h, hence the 3.6: 72 km/h over a 0.02 s frame is 0.4 m, which at 1.2 puffs
  // per metre adds 0.48 to a wheel's dust debt.
  const float metres = car->speed() / 3.6f * dt;
  const bool raising = car->speed() >= dustFromSpeed;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelHit hit;
    if (!wheels_[i]->GetGroundHit(hit)) {
      // A wheel in the air loses its debts, so landing releases nothing saved up from before.
      dustDue_[i] = smokeDue_[i] = 0.f;
      continue;
    }
    const bool burning = car->tireBurn() && std::fabs(hit.forwardSlip) > car->tireBurnSlip;
    smokeDue_[i] = burning ? smokeDue_[i] + smokePerSecond * dt : 0.f;
    // The road lookup is made only at dust-raising speed. Rolling on a paved band clears the
    // fraction owed.
    dustDue_[i] = raising && !OnRoad(hit.point) ? dustDue_[i] + dustPerMetre * metres : 0.f;
    // Only whole puffs leave: a debt of 1.44 emits one and keeps 0.44, so short frames lose
    // nothing to rounding.
    if (int n = static_cast<int>(smokeDue_[i]); n > 0) {
      smoke->EmitAt(n, hit.point);
      smokeDue_[i] -= static_cast<float>(n);
      smokePuffs_ += n;
    }
    if (int n = static_cast<int>(dustDue_[i]); n > 0) {
      dust->EmitAt(n, hit.point);
      dustDue_[i] -= static_cast<float>(n);
      dustPuffs_ += n;
    }
  }
}

void WheelDust::OnDestroy() {
  // The systems sit on objects created without this one as parent, so they are destroyed
  // explicitly. Both references are empty if Start never ran.
  if (ParticleSystem* d = dust_.get()) Destroy(d->gameObject());
  if (ParticleSystem* s = smoke_.get()) Destroy(s->gameObject());
}

void WheelDust::Describe(TypeBuilder& t) {
  t.Field("CarController", &WheelDust::CarController)
      .Field("dustPerMetre", &WheelDust::dustPerMetre)
      .Field("dustFromSpeed", &WheelDust::dustFromSpeed)
      .Field("smokePerSecond", &WheelDust::smokePerSecond)
      .Field("dust_color", &WheelDust::dust_color)
      .Field("smoke_color", &WheelDust::smoke_color);
}

}  // namespace hw
