#pragma once
// Breaks objects apart. Shatter(object) takes the object out of the scene (its renderer and
// colliders go with it) and puts boxes in its place that fill its bounds, fly apart with physics
// and remove themselves after `fragmentLifetime` seconds. With a `fragmentTemplate` (a unit cube
// with a renderer, say) each piece is a copy of it, scaled to the piece; without one the pieces
// are bare physics boxes.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

class Fracture : public Component {
 public:
  static constexpr int kMaxPiecesPerAxis = 8;
  int piecesPerAxis = 2;         // 2: eight pieces; at most 8 (512 pieces)
  float pieceMass = 5.f;         // kg each (when the object has no body of its own to share out)
  float burstSpeed = 4.f;        // units/s outward from the object's centre
  float spinSpeed = 4.f;         // radians/s of random spin, at most
  float fragmentLifetime = 4.f;  // seconds of scaled time
  int fragmentLayer = 2;         // "Ignore Raycast": pieces do not block the game's probes
  Ref<GameObject> fragmentTemplate;

  // Returns the pieces; none when the object is missing or already gone.
  std::vector<GameObject*> Shatter(GameObject* object);
  void ShatterObject(GameObject* object) { Shatter(object); }  // the scene-callable form

  static void Describe(TypeBuilder& t);

 private:
  float Random01();
  uint32_t seed_ = 0x9E3779B9u;  // fixed, so a replayed run breaks the same way
};

}  // namespace hw
