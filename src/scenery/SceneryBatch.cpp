#include "scenery/SceneryBatch.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hw {

namespace {

// Low shapes for shapes seen in their hundreds.
MeshPtr BaseMesh(const std::string& kind, const AssetFiles& assets, std::string* error) {
  if (kind == "crown") return MakeSphere(5, 8);
  if (kind == "rock") return MakeSphere(3, 6);
  if (kind == "trunk") return MakeCylinder(6);
  return GetMesh(kind, assets, error);
}

}  // namespace

Mat4 SceneryBatch::CopyTransform(size_t i) const {
  Vec2 turn = i < turns.size() ? turns[i] : Vec2(0.f);
  Vec3 size = i < sizes.size() ? sizes[i] : (sizes.empty() ? Vec3(1.f) : sizes.back());
  Mat4 m = glm::translate(Mat4(1.f), places[i]);
  m = glm::rotate(m, glm::radians(turn.x), Vec3(0.f, 1.f, 0.f));
  m = glm::rotate(m, glm::radians(turn.y), Vec3(1.f, 0.f, 0.f));
  return glm::scale(m, size);
}

void SceneryBatch::Awake() {
  std::string error;
  MeshPtr base = BaseMesh(mesh, engine().assets(), &error);
  if (!base) {
    Debug::LogError(gameObject()->Path() + ": SceneryBatch: " + error);
    return;
  }
  // The copies by tile, in the order given.
  std::map<std::pair<int, int>, std::vector<size_t>> tiles;
  for (size_t i = 0; i < places.size(); ++i)
    tiles[{static_cast<int>(std::floor(places[i].x / tile)), static_cast<int>(std::floor(places[i].z / tile))}].push_back(i);
  const Vec3 lo = base->boundsMin, hi = base->boundsMax;
  for (const auto& [key, copies] : tiles) {
    auto merged = std::make_shared<MeshData>();
    merged->name = mesh + " batch";
    std::vector<Vec3> corners;
    std::vector<int> triangles;
    for (size_t i : copies) {
      const Mat4 m = CopyTransform(i);
      const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(m)));
      const uint32_t first = static_cast<uint32_t>(merged->positions.size());
      for (size_t v = 0; v < base->positions.size(); ++v) {
        merged->positions.push_back(Vec3(m * Vec4(base->positions[v], 1.f)));
        merged->normals.push_back(glm::normalize(turn * base->normals[v]));
        merged->uvs.push_back(v < base->uvs.size() ? base->uvs[v] : Vec2(0.f));
        merged->colors.push_back(v < base->colors.size() ? base->colors[v] : Vec4(1.f));
      }
      for (uint32_t index : base->indices) merged->indices.push_back(first + index);
      if (solid) {
        // The copy's box: 8 corners, 12 triangles.
        const int c = static_cast<int>(corners.size());
        for (int k = 0; k < 8; ++k)
          corners.push_back(Vec3(m * Vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1.f)));
        static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        for (const auto& f : kFaces)
          for (int k : f) triangles.push_back(c + k);
      }
    }
    merged->ComputeBounds();
    GameObject* piece = engine().CreateObject("Tile" + std::to_string(key.first) + "_" + std::to_string(key.second),
                                              gameObject());
    piece->SetLayer(gameObject()->layer());
    piece->SetActive(false);  // woken once its mesh and collider are whole
    auto* drawn = piece->AddComponent<MeshRenderer>();
    drawn->mesh = "";
    drawn->color = color;
    drawn->cullDistance = cullDistance;
    drawn->castShadows = castShadows;
    drawn->lit = lit;
    drawn->SetMesh(merged);
    if (solid) {
      auto* collider = piece->AddComponent<MeshCollider>();
      collider->vertices = std::move(corners);
      collider->triangles = std::move(triangles);
    }
    piece->SetActive(true);
  }
}

void SceneryBatch::Describe(TypeBuilder& t) {
  t.Field("mesh", &SceneryBatch::mesh)
      .Field("color", &SceneryBatch::color)
      .Field("places", &SceneryBatch::places, AtMost{kMaxCopies})
      .Field("turns", &SceneryBatch::turns, AtMost{kMaxCopies})
      .Field("sizes", &SceneryBatch::sizes, AtMost{kMaxCopies})
      .Field("tile", &SceneryBatch::tile)
      .Field("cullDistance", &SceneryBatch::cullDistance)
      .Field("solid", &SceneryBatch::solid)
      .Field("castShadows", &SceneryBatch::castShadows)
      .Field("lit", &SceneryBatch::lit);
}

}  // namespace hw
