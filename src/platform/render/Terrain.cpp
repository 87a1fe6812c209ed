/*
 * Turns a grid of heights into ground meshes and answers height queries from the same grid. Awake
 * fills the grid from the picture and passes it to SetHeights, which stores it and has Rebuild
 * replace the meshes; code that sets heights itself takes the same path. Awake sets a grid even
 * without a picture, so heights set before it are overwritten.
 */
#include "platform/render/Terrain.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hw {

void Terrain::Awake() {
  int n = std::clamp(resolution, 2, kMaxResolution);
  // Starts flat, so a picture that cannot be read or decoded leaves level ground and a log line.
  std::vector<float> h(static_cast<size_t>(n) * n, 0.f);
  if (!heightmap.empty()) {
    Bitmap b;
    std::string bytes, error;
    if (engine().assets().Read(heightmap, bytes, error) &&
        DecodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), b, &error)) {
      // Picks one pixel per sample without blending, first and last samples landing on the
      // picture's edges: with 65 samples and a picture 129 wide, x = 64 reads column 128. A first
      // channel of 51 with size.y 20 gives 51 / 255 * 20 = 4.
      for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
          // Row 0 of the picture is its top: the far (+Z) edge of the tile.
          int px = x * (b.width - 1) / (n - 1), py = (n - 1 - z) * (b.height - 1) / (n - 1);
          h[static_cast<size_t>(z) * n + x] = static_cast<float>(b.At(px, py)[0]) / 255.f * size.y;
        }
    } else {
      Debug::LogError(gameObject()->Path() + ": Terrain: " + error);
    }
  }
  SetHeights(std::move(h), n, n);
}

void Terrain::SetHeights(std::vector<float> heights, int columns, int rows) {
  // A grid without a single cell, or with too few heights for its size, is ignored and the old
  // ground stays.
  if (columns < 2 || rows < 2 || heights.size() < static_cast<size_t>(columns) * rows) return;
  heights_ = std::move(heights);
  columns_ = columns;
  rows_ = rows;
  Rebuild();
}

void Terrain::RemoveTiles() {
  for (GameObject* tile : tiles_) engine().Destroy(tile);
  tiles_.clear();
}

void Terrain::Rebuild() {
  auto* r = gameObject()->GetComponent<MeshRenderer>();
  if (!r) {
    r = gameObject()->AddComponent<MeshRenderer>();
    // Only a renderer added here gets this green; one already on the object keeps its colour.
    r->color = Vec4(0.36f, 0.55f, 0.28f, 1.f);
  }
  r->castShadows = false;
  RemoveTiles();
  const std::vector<Vec4> white;
  const HeightGrid grid{heights_, white, columns_, rows_, Vec2(size.x, size.z)};
  // 65 samples a side make 64 cells and fit one mesh; 513 make 512 cells, so 8 by 8 tiles.
  if (columns_ - 1 <= kTileCells && rows_ - 1 <= kTileCells) {
    r->SetMesh(MakeHeightfieldTile(grid, {0, 0, columns_ - 1, rows_ - 1, 1, 0.f}));
    return;
  }
  // The object's own renderer keeps the material; the tiles draw.
  r->SetMesh(nullptr);
  const float cellX = size.x / static_cast<float>(columns_ - 1), cellZ = size.z / static_cast<float>(rows_ - 1);
  const float tileSpan = static_cast<float>(kTileCells) * std::max(cellX, cellZ);
  // Deep enough to cover the step between a coarse edge and a fine one on steep ground.
  const float skirt = std::max(1.f, size.y * 0.05f);
  for (int z = 0; z < rows_ - 1; z += kTileCells)
    for (int x = 0; x < columns_ - 1; x += kTileCells) {
      GameObject* tile = engine().CreateObject("Tile", gameObject());
      auto* tr = tile->AddComponent<MeshRenderer>();
      tr->mesh.clear();
      tr->color = r->color;
      tr->texture = r->texture;
      tr->SetTexture(r->textureData());
      tr->lit = r->lit;
      tr->castShadows = false;
      tr->SetMesh(MakeHeightfieldTile(grid, {x, z, kTileCells, kTileCells, 1, 0.f}));
      tr->SetFarMesh(MakeHeightfieldTile(grid, {x, z, kTileCells, kTileCells, kFarStep, skirt}), tileSpan);
      tiles_.push_back(tile);
    }
}

float Terrain::SampleHeight(const Vec3& world) const {
  Vec3 origin = transform().position();
  if (columns_ < 2 || rows_ < 2) return origin.y;
  float fx = (world.x - origin.x) / size.x * static_cast<float>(columns_ - 1);
  float fz = (world.z - origin.z) / size.z * static_cast<float>(rows_ - 1);
  if (fx < 0 || fz < 0 || fx > static_cast<float>(columns_ - 1) || fz > static_cast<float>(rows_ - 1)) return origin.y;
  // On the far edge fx equals columns_ - 1, and holding x0 one cell back keeps x0 + 1 inside the
  // grid: with 65 columns, fx = 64 gives x0 = 63 and tx = 1.
  int x0 = std::min(static_cast<int>(fx), columns_ - 2), z0 = std::min(static_cast<int>(fz), rows_ - 2);
  float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  auto h = [&](int x, int z) { return heights_[static_cast<size_t>(z) * columns_ + x]; };
  float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
  float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
  return origin.y + a + (b - a) * tz;
}

void Terrain::Describe(TypeBuilder& t) {
  t.Field("heightmap", &Terrain::heightmap).Field("size", &Terrain::size).Field("resolution", &Terrain::resolution, AtMost{Terrain::kMaxResolution});
}

}  // namespace hw
