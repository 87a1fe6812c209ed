#pragma once
// Triangle meshes in memory: the procedural primitives, a few composite shapes the levels use,
// heightfield terrain and simple OBJ files. Meshes are shared and never change once built, but for
// the few that code keeps changing in place (skid marks), which count each change in `version`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetFiles.h"
#include "platform/core/Math.h"

namespace hw {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Vec4> colors;  // per-vertex tint, multiplied with the material colour
  std::vector<uint32_t> indices;
  Vec3 boundsMin{0.f}, boundsMax{0.f};
  std::string name;
  uint64_t version = 0;  // raised after each change in place; the GPU copy is made again

  void ComputeBounds();
  // Appends `other` moved by `m` and tinted by `tint`.
  void Append(const MeshData& other, const Mat4& m, const Vec4& tint = Vec4(1.f));
};

using MeshPtr = std::shared_ptr<const MeshData>;

// The mesh kinds a MeshRenderer may name:
//   "box"       1 x 1 x 1, centred
//   "cylinder"  radius 0.5, height 2 along Y, centred
//   "sphere"    radius 0.5
//   "plane"     10 x 10 on the XZ plane, facing up
//   "quad"      1 x 1 on the XY plane, facing -Z (towards a camera looking along +Z)
//   "truck"     a cab, a cargo box and four wheels, about 2.4 wide, 3 high, 7 long, nose to +Z
//   "arrow"     a flat arrow 1 wide and 2 long lying on XZ, pointing to +Z
//   "arch"      two pillars and a beam, 8 wide and 5 high: a checkpoint gate
// or a path of an OBJ file under the assets folder ("meshes/cone.obj").
// Unknown kinds give null and `error`.
MeshPtr GetMesh(const std::string& kind, const AssetFiles& assets, std::string* error = nullptr);
// Forgets the cached meshes that nothing else holds (the system is short of memory); a later
// GetMesh makes or reads them again. Returns how many were dropped.
size_t TrimMeshCache();

MeshPtr MakeBox();
MeshPtr MakeCylinder(int segments = 24);
MeshPtr MakeSphere(int rings = 12, int segments = 24);
MeshPtr MakePlane();
// A grid of heights (row-major, `columns` x `rows`, world units) spread over size.x by size.z,
// starting at the origin: a terrain tile.
MeshPtr MakeHeightfield(const std::vector<float>& heights, int columns, int rows, Vec2 size);
// A heightfield's samples: `columns` x `rows` heights row by row from the -Z edge, optionally a
// colour for each, spread over size.x by size.y (world X and Z).
struct HeightGrid {
  const std::vector<float>& heights;
  const std::vector<Vec4>& colors;  // empty: white
  int columns = 0, rows = 0;
  Vec2 size{0.f};
};
// Which part of a grid a tile draws: `cellsX` x `cellsZ` cells from sample (x, z), keeping every
// `step`-th sample (its edges always meet a neighbour's), with a curtain `skirt` deep round it.
struct HeightfieldTile {
  int x = 0, z = 0, cellsX = 0, cellsZ = 0;
  int step = 1;
  float skirt = 0.f;
};
// The tile's mesh, in the grid's coordinates (sample (0, 0) at the origin).
MeshPtr MakeHeightfieldTile(const HeightGrid& grid, const HeightfieldTile& tile);
// A flat band swept along `line` (points on the ground, in order), from `from` to `to` units to the
// right of it (negative: to the left), facing up; `mirrored` lays the same band on the left too.
// With a `gap`, the band is cut into dashes `dash` long with `gap` between them (a lane marking).
MeshPtr MakeStrip(const std::vector<Vec3>& line, float from, float to, bool mirrored, float dash, float gap,
                  const std::vector<float>& banks = {});
// The text of an OBJ file: vertices, normals and texture coordinates with triangles or polygons;
// no materials. `name` labels the mesh and its errors. At most kMaxObjCorners face corners.
constexpr size_t kMaxObjCorners = size_t{1} << 21;
MeshPtr ParseObj(const std::string& text, const std::string& name, std::string* error);

}  // namespace hw
