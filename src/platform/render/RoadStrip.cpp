#include "platform/render/RoadStrip.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hw {

void RoadStrip::Awake() {
  auto* r = gameObject()->GetComponent<MeshRenderer>();
  if (!r) r = gameObject()->AddComponent<MeshRenderer>();
  r->SetMesh(MakeStrip(line, from, to, mirrored, dash, gap, banks));
}

void RoadStrip::Describe(TypeBuilder& t) {
  t.Field("line", &RoadStrip::line)
      .Field("banks", &RoadStrip::banks)
      .Field("from", &RoadStrip::from)
      .Field("to", &RoadStrip::to)
      .Field("mirrored", &RoadStrip::mirrored)
      .Field("dash", &RoadStrip::dash)
      .Field("gap", &RoadStrip::gap);
}

}  // namespace hw
