#include "platform/render/Light.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderWorld.h"

namespace hw {

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { RenderWorld::Add(RenderWorld::Of(engine()).lights, this); }
void Light::OnDisable() { RenderWorld::Remove(RenderWorld::Of(engine()).lights, this); }

void Light::Describe(TypeBuilder& t) {
  t.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambientColor", &Light::ambientColor)
      .Field("fogColor", &Light::fogColor)
      .Field("fogDensity", &Light::fogDensity);
}

}  // namespace hw
