#pragma once
// The sun: a directional light shining along its transform's forward axis, with the ambient
// light and the fog of the scene. The first enabled light is the one drawn.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

class Light : public Component {
 public:
  Vec4 color{1.f, 0.96f, 0.88f, 1.f};
  float intensity = 1.f;
  Vec4 ambientColor{0.38f, 0.40f, 0.46f, 1.f};
  Vec4 fogColor{0.70f, 0.80f, 0.90f, 1.f};
  float fogDensity = 0.f;  // per world unit; 0 is no fog

  // Direction the light travels, world space.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
