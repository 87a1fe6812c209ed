#pragma once
// A heightfield terrain tile: heights from a greyscale picture under the assets folder (black is
// 0, white is size.y) or set in code, spread over size.x by size.z from the object's position.
// Drawn through the MeshRenderer on the same object (added when missing): in one mesh when the
// grid fits one tile, else in tiles of kTileCells cells (child objects copying that renderer's
// colour and texture), each culled against the camera on its own and drawn coarser when far.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

class Terrain : public Component {
 public:
  // Scene-set.
  std::string heightmap;          // picture file; empty: flat until SetHeights
  Vec3 size{100.f, 20.f, 100.f};  // world units: width, the height of white, length
  static constexpr int kMaxResolution = 513;
  static constexpr int kTileCells = 64;
  static constexpr int kFarStep = 4;  // a far tile keeps every fourth sample each way
  int resolution = 65;            // samples per side taken from the picture (2..513)

  // Heights in world units, `columns` x `rows`, row by row from the object's -Z edge.
  void SetHeights(std::vector<float> heights, int columns, int rows);
  // The terrain's height under a world point (bilinear), in world units; the object's own
  // height when the point is outside the tile.
  float SampleHeight(const Vec3& worldPosition) const;

  void Awake() override;
  static void Describe(TypeBuilder& t);

 private:
  void Rebuild();
  void RemoveTiles();
  std::vector<float> heights_;
  std::vector<GameObject*> tiles_;
  int columns_ = 0, rows_ = 0;
};

}  // namespace hw
