/*
 * Reads and writes a light's scene fields and keeps RenderWorld's list of lights in step with the
 * enabled ones. OnEnable adds the light to that list and OnDisable takes it out, so the two must
 * stay paired. Describe binds field names to members, and the FieldTraits specialisation turns the
 * type into text and back.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderWorld.h"

namespace hw {

template <>
struct FieldTraits<LightType> {
  static void Read(const nlohmann::json& j, LightType& out, FieldReader&) {
    // The match is exact, case included. A JSON value that is not a string equals none of the
    // three names, so it fails as well, and out is left unassigned.
    if (j == "Directional")
      out = LightType::Directional;
    else if (j == "Point")
      out = LightType::Point;
    else if (j == "Spot")
      out = LightType::Spot;
    else
      FieldReader::Fail("expected \"Directional\", \"Point\" or \"Spot\"");
  }
  static void Copy(const LightType& s, LightType& d, const RefRemap&) { d = s; }
  // These names must stay the ones Read accepts, or a written light could not be read back.
  static nlohmann::json Write(const LightType& t) {
    return t == LightType::Point ? "Point" : t == LightType::Spot ? "Spot" : "Directional";
  }
};

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { RenderWorld::Add(engine().services().Get<RenderWorld>().lights, this); }
void Light::OnDisable() { RenderWorld::Remove(engine().services().Get<RenderWorld>().lights, this); }

void Light::Describe(TypeBuilder& t) {
  t.Field("lightType", &Light::type)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("onlyInTheDark", &Light::onlyInTheDark)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambientColor", &Light::ambientColor)
      .Field("fogColor", &Light::fogColor)
      .Field("fogDensity", &Light::fogDensity)
      .Field("groundColor", &Light::groundColor)
      .Field("skyColor", &Light::skyColor)
      .Field("horizonColor", &Light::horizonColor)
      .Field("discColor", &Light::discColor)
      .Field("discSize", &Light::discSize)
      .Field("shadows", &Light::shadows);
}

}  // namespace hw
