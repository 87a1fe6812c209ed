/*
 * Merges many copies of one shape into a few meshes when the object wakes, one per ground square,
 * so that they are drawn and culled by square instead of one by one. If the batch is solid, a
 * second pass groups the copies again by another square size and builds colliders from plain
 * boxes. Both passes place copies through CopyTransform, which keeps the boxes in line with what
 * is drawn.
 */
#include "scenery/SceneryBatch.h"

#include <algorithm>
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
  // These three names are taken before the asset lookup, so an asset with the same name would not
  // be reached.
  if (kind == "crown") return MakeSphere(5, 8);
  if (kind == "rock") return MakeSphere(3, 6);
  if (kind == "trunk") return MakeCylinder(6);
  return GetMesh(kind, assets, error);
}

}  // namespace

// Applied to a vertex, the order is size, tilt about X, turn about Y, then the move to its place.
// The lists may be shorter than places: a missing turn is none, a missing size repeats the last
// one, and a missing scale leaves the size alone. With the single size (2, 3, 2) and scales[4] =
// 1.5, copy 4 gets (3, 4.5, 3).
Mat4 SceneryBatch::CopyTransform(size_t i) const {
  Vec2 turn = i < turns.size() ? turns[i] : Vec2(0.f);
  Vec3 size = i < sizes.size() ? sizes[i] : (sizes.empty() ? Vec3(1.f) : sizes.back());
  if (i < scales.size()) size *= scales[i];
  Mat4 m = glm::translate(Mat4(1.f), places[i]);
  m = glm::rotate(m, glm::radians(turn.x), Vec3(0.f, 1.f, 0.f));
  m = glm::rotate(m, glm::radians(turn.y), Vec3(1.f, 0.f, 0.f));
  return glm::scale(m, size);
}

namespace {

// The copies by square of `size`, in the order given.
std::map<std::pair<int, int>, std::vector<size_t>> BySquare(const std::vector<Vec3>& places, float size) {
  std::map<std::pair<int, int>, std::vector<size_t>> squares;
  // Rounding down rather than toward zero keeps squares equal across the origin: with size 50, x =
  // -10 falls in square -1 and x = 10 in square 0, where a bare cast would put both in 0.
  for (size_t i = 0; i < places.size(); ++i)
    squares[{static_cast<int>(std::floor(places[i].x / size)), static_cast<int>(std::floor(places[i].z / size))}].push_back(i);
  return squares;
}

}  // namespace

// Makes an inactive child on this object's layer; the caller must activate it after filling it.
GameObject* SceneryBatch::Piece(const std::string& name) {
  GameObject* piece = engine().CreateObject(name, gameObject());
  piece->SetLayer(gameObject()->layer());
  piece->SetActive(false);  // woken once its mesh or collider is whole
  return piece;
}

void SceneryBatch::Awake() {
  std::string error;
  MeshPtr base = BaseMesh(mesh, engine().assets(), &error);
  // Without a base shape nothing is built, neither meshes nor colliders.
  if (!base) {
    Debug::LogError(gameObject()->Path() + ": SceneryBatch: " + error);
    return;
  }
  for (const auto& [key, copies] : BySquare(places, tile)) {
    auto merged = std::make_shared<MeshData>();
    merged->name = mesh + " batch";
    for (size_t i : copies) {
      const Mat4 m = CopyTransform(i);
      // Normals need the inverse transpose, since under an uneven size the plain matrix would tilt
      // them off the surface.
      const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(m)));
      // Each copy's indices are shifted past the vertices already merged: with a base of 24
      // vertices, index 0 of the second copy becomes 24.
      const uint32_t first = static_cast<uint32_t>(merged->positions.size());
      for (size_t v = 0; v < base->positions.size(); ++v) {
        merged->positions.push_back(Vec3(m * Vec4(base->positions[v], 1.f)));
        merged->normals.push_back(glm::normalize(turn * base->normals[v]));
        // Missing texture coordinates and colours are filled in so that these lists stay as long
        // as positions.
        merged->uvs.push_back(v < base->uvs.size() ? base->uvs[v] : Vec2(0.f));
        merged->colors.push_back(v < base->colors.size() ? base->colors[v] : Vec4(1.f));
      }
      for (uint32_t index : base->indices) merged->indices.push_back(first + index);
    }
    merged->ComputeBounds();
    GameObject* piece = Piece("Tile" + std::to_string(key.first) + "_" + std::to_string(key.second));
    auto* drawn = piece->AddComponent<MeshRenderer>();
    drawn->mesh = "";
    drawn->color = color;
    drawn->cullDistance = cullDistance;
    drawn->castShadows = castShadows;
    drawn->lit = lit;
    drawn->SetMesh(merged);
    piece->SetActive(true);
  }
  if (!solid) return;
  // The colliders in smaller squares than the meshes: each one's box stays close round its
  // copies, so that a ray or a body on the road seldom reaches one.
  const Vec3 lo = base->boundsMin, hi = base->boundsMax;
  // A negative solidCount makes every copy solid; otherwise only the first ones are, so the order
  // of places matters: 120 out of 500 means copies 0 to 119. Taking them from the front also keeps
  // their indices valid for CopyTransform.
  const size_t solids = solidCount < 0 ? places.size() : std::min(places.size(), static_cast<size_t>(solidCount));
  for (const auto& [key, copies] : BySquare(std::vector<Vec3>(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(solids)), solidTile)) {
    std::vector<Vec3> corners;
    std::vector<int> triangles;
    for (size_t i : copies) {
      const Mat4 m = CopyTransform(i);
      const int c = static_cast<int>(corners.size());
      // The bits of k choose the corner: 1 for x, 2 for y, 4 for z, so k = 5 is high x, low y,
      // high z. Sending the corners through the copy's matrix makes the box turn and tilt with it.
      for (int k = 0; k < 8; ++k)
        corners.push_back(Vec3(m * Vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1.f)));
      // Two triangles per side of the box, using the corner numbers above. All are wound so that
      // the cross product of their first two edges points outward; keep that and the bit order
      // together when changing either.
      static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                        {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
      for (const auto& f : kFaces)
        for (int k : f) triangles.push_back(c + k);
    }
    GameObject* piece = Piece("Solid" + std::to_string(key.first) + "_" + std::to_string(key.second));
    auto* collider = piece->AddComponent<MeshCollider>();
    collider->fixedInPlace = true;
    collider->vertices = std::move(corners);
    collider->triangles = std::move(triangles);
    piece->SetActive(true);
  }
}

void SceneryBatch::Describe(TypeBuilder& t) {
  t.Field("mesh", &SceneryBatch::mesh)
      .Field("color", &SceneryBatch::color)
      .Field("places", &SceneryBatch::places, AtMost{kMaxCopies})
      .Field("turns", &SceneryBatch::turns, AtMost{kMaxCopies})
      .Field("sizes", &SceneryBatch::sizes, AtMost{kMaxCopies})
      .Field("scales", &SceneryBatch::scales, AtMost{kMaxCopies})
      .Field("tile", &SceneryBatch::tile)
      .Field("solidTile", &SceneryBatch::solidTile)
      .Field("cullDistance", &SceneryBatch::cullDistance)
      .Field("solid", &SceneryBatch::solid)
      .Field("solidCount", &SceneryBatch::solidCount)
      .Field("castShadows", &SceneryBatch::castShadows)
      .Field("lit", &SceneryBatch::lit);
}

}  // namespace hw
