/*
 * Resolves a renderer's mesh and texture names into shared data and lists the renderer with
 * RenderWorld while it is enabled. Awake does the loading once, OnEnable and OnDisable add and
 * remove it, and WorldBounds places the mesh's box in the world from the current transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderWorld.h"

namespace hw {

void MeshRenderer::Awake() {
  std::string error;
  // A mesh set in code before Awake is kept and the name ignored. A failed load is logged and
  // leaves the pointer null.
  if (!mesh_ && !mesh.empty()) {
    mesh_ = GetMesh(mesh, engine().assets(), &error);
    if (!mesh_) Debug::LogError(gameObject()->Path() + ": MeshRenderer: " + error);
  }
  if (!texture_ && !texture.empty()) {
    texture_ = Texture::Load(engine().assets(), texture, &error);
    if (!texture_) Debug::LogError(gameObject()->Path() + ": MeshRenderer: " + error);
  }
}

void MeshRenderer::WorldBounds(Vec3& mn, Vec3& mx) const {
  if (!mesh_) {
    mn = mx = transform().position();
    return;
  }
  Mat4 m = transform().localToWorldMatrix();
  Vec3 c = (mesh_->boundsMin + mesh_->boundsMax) * 0.5f, e = (mesh_->boundsMax - mesh_->boundsMin) * 0.5f;
  Vec3 wc = Vec3(m * Vec4(c, 1.f));
  // Absolute axis columns give the smallest upright box around the turned one: a unit box turned
  // 45 degrees about Y gets half-width 0.354 + 0.354 = 0.707.
  Vec3 we = glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
  mn = wc - we;
  mx = wc + we;
}

bool MeshRenderer::SetColorHex(const std::string& hex) {
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
  // Parsed into a local so that a bad digit leaves color untouched. "#FF8000" gives (1, 0.502, 0),
  // with alpha staying 1.
  Vec4 c(1.f);
  for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
    unsigned v = 0;
    for (size_t j = i; j < i + 2; ++j) {
      char ch = hex[j];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
    }
    c[static_cast<int>(k)] = static_cast<float>(v) / 255.f;
  }
  color = c;
  return true;
}

void MeshRenderer::OnEnable() { RenderWorld::Add(engine().services().Get<RenderWorld>().renderers, this); }
void MeshRenderer::OnDisable() { RenderWorld::Remove(engine().services().Get<RenderWorld>().renderers, this); }

void MeshRenderer::Describe(TypeBuilder& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("texture", &MeshRenderer::texture)
      .Field("lit", &MeshRenderer::lit)
      .Field("transparent", &MeshRenderer::transparent)
      .Field("cullDistance", &MeshRenderer::cullDistance)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Op("SetColorHex", &MeshRenderer::SetColorHex)
      .Op("SetEnabled", &MeshRenderer::SetEnabled);
}

}  // namespace hw
