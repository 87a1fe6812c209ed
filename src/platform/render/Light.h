#pragma once
// A light. The sun is a directional light shining along its transform's forward axis; it also
// sets the ambient light (the sky's half above, the ground's below), the fog, the sky with its
// disc, and whether things cast shadows; the first enabled one is used. Point lights (a police
// truck's flashing lights) and spot lights (headlights, a cone along the forward axis) light what
// is within their range; the four nearest the camera count.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Directional;  // scene field "lightType": "Directional", "Point" or "Spot"
  float range = 10.f;                       // point and spot lights: world units
  float spotAngle = 60.f;                   // spot lights: the cone's full width, degrees
  bool onlyInTheDark = false;               // point and spot lights: off while the sun is bright
  Vec4 color{1.f, 0.96f, 0.88f, 1.f};
  float intensity = 1.f;
  Vec4 ambientColor{0.38f, 0.40f, 0.46f, 1.f};
  Vec4 fogColor{0.70f, 0.80f, 0.90f, 1.f};
  float fogDensity = 0.f;  // per world unit; 0 is no fog (the sun's)
  // The sun's, all optional (alpha 0: not set).
  Vec4 groundColor{0.f};   // ambient light from below; unset: ambientColor all round
  Vec4 skyColor{0.f};      // the zenith of every camera's sky; unset: the camera's own colours
  Vec4 horizonColor{0.f};  // the sky at the horizon, with skyColor
  Vec4 discColor{0.f};     // the sun's (or moon's) disc in the sky
  float discSize = 1.5f;   // its radius, degrees
  bool shadows = false;    // things cast shadows from this sun (the graphics quality may forbid it)

  // Direction the light travels, world space.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
