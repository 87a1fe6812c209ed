/*
 * Keeps one grid of heights, from which both the mesh and the height queries are made. Awake fills
 * the grid from the picture, or with zeros when there is none or it cannot be decoded, and passes
 * it to SetHeights, which stores it and has the mesh rebuilt.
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
  // At least 2 samples a side, or n - 1 below would divide by zero.
  int n = std::clamp(resolution, 2, kMaxResolution);
  std::vector<float> h(static_cast<size_t>(n) * n, 0.f);
  if (!heightmap.empty()) {
    Bitmap b;
    std::string error;
    if (DecodeImageFile(engine().assetsRoot() + "/" + heightmap, b, &error)) {
      for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
          // Row 0 of the picture is its top: the far (+Z) edge of the tile.
          int px = x * (b.width - 1) / (n - 1), py = (n - 1 - z) * (b.height - 1) / (n - 1);
          // Only the first channel counts: 128 with size.y = 20 gives about 10.04.
          h[static_cast<size_t>(z) * n + x] = static_cast<float>(b.At(px, py)[0]) / 255.f * size.y;
        }
    } else {
      Debug::LogError(gameObject()->Path() + ": Terrain: " + error);
    }
  }
  SetHeights(std::move(h), n, n);
}

void Terrain::SetHeights(std::vector<float> heights, int columns, int rows) {
  // A grid that is too small or short of heights leaves the current terrain as it was.
  if (columns < 2 || rows < 2 || heights.size() < static_cast<size_t>(columns) * rows) return;
  heights_ = std::move(heights);
  columns_ = columns;
  rows_ = rows;
  Rebuild();
}

void Terrain::Rebuild() {
  auto* r = gameObject()->GetComponent<MeshRenderer>();
  if (!r) {
    r = gameObject()->AddComponent<MeshRenderer>();
    r->color = Vec4(0.36f, 0.55f, 0.28f, 1.f);
  }
  r->SetMesh(MakeHeightfield(heights_, columns_, rows_, Vec2(size.x, size.z)));
}

float Terrain::SampleHeight(const Vec3& world) const {
  Vec3 origin = transform().position();
  if (columns_ < 2 || rows_ < 2) return origin.y;
  // The tile starts at the object's position and is not centred on it: 50 units along a 100 wide
  // tile of 65 columns gives fx = 32.
  float fx = (world.x - origin.x) / size.x * static_cast<float>(columns_ - 1);
  float fz = (world.z - origin.z) / size.z * static_cast<float>(rows_ - 1);
  if (fx < 0 || fz < 0 || fx > static_cast<float>(columns_ - 1) || fz > static_cast<float>(rows_ - 1)) return origin.y;
  // The cell stops one short of the last column and row, so a point right on the far edge still
  // has a neighbour to blend with: with 65 columns, fx = 64 gives x0 = 63 and tx = 1.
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
