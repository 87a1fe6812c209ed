#pragma once
// A light. The sun is a directional light shining along its transform's forward axis; it also
// sets the ambient light and the fog of the scene, and the first enabled one is used. Point lights
// (a vehicle's flashing lights) light what is within their range; the four nearest the camera count.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;  // scene field "lightType": "Directional" or "Point"
  float range = 10.f;                       // point lights: world units
  Vec4 color{1.f, 0.96f, 0.88f, 1.f};
  float intensity = 1.f;
  Vec4 ambientColor{0.38f, 0.40f, 0.46f, 1.f};
  Vec4 fogColor{0.70f, 0.80f, 0.90f, 1.f};
  float fogDensity = 0.f;  // per world unit; 0 is no fog (the sun's)

  // Direction the light travels, world space.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
