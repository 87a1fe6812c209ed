#pragma once
// The skid marks of one wheel: a ring of quads in a slice of a mesh that someone else draws. While
// the wheel slips, a quad is laid from the last place a mark reached to the wheel's contact every
// `segmentLength`, so a slide leaves one unbroken band; when the ring is full the oldest quad is
// laid again. Marks fade out over `fadeSeconds` and a faded quad is free again. Nothing is
// allocated after the mesh is made: the trail only writes its own vertices.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace hw {

struct MeshData;

class SkidTrail {
 public:
  struct Look {
    float width = 0.3f;          // world units across the band
    float segmentLength = 0.4f;  // world units between cross-sections
    float lift = 0.05f;          // above what it lies on: the ground, or the road drawn over it
    float fadeSeconds = 12.f;
    Vec4 color{0.05f, 0.05f, 0.05f, 0.7f};
  };

  // The quads [firstQuad, firstQuad + quads) of `mesh`, which must already have them (MakeQuads).
  SkidTrail(size_t firstQuad, size_t quads) : first_(firstQuad), capacity_(quads), born_(quads, 0.f) {}

  // Sizes `mesh` for `quads` quads: four vertices and two triangles each, all empty.
  static void MakeQuads(MeshData& mesh, size_t quads);

  // The wheel this frame at `now` (seconds of game time): its contact `point` and the ground's
  // `normal`, the way it rolls, and whether it slips. True when a quad was laid.
  bool Follow(MeshData& mesh, const Look& look, bool slipping, Vec3 point, Vec3 normal, Vec3 forward, float now);
  // Sets each live quad's colour for its age; quads faded out are freed. True when a mark is left.
  bool Fade(MeshData& mesh, const Look& look, float now);
  // Grows `min`/`max` to hold every live quad.
  void AddBounds(const MeshData& mesh, Vec3& min, Vec3& max) const;

  size_t marks() const { return count_; }
  size_t laid() const { return laid_; }  // quads laid since the start, faded or not
  size_t capacity() const { return capacity_; }

 private:
  size_t first_, capacity_;
  size_t head_ = 0;   // the ring slot the next quad goes to
  size_t count_ = 0;  // live quads, the newest just before head_
  size_t laid_ = 0;
  std::vector<float> born_;
  bool laying_ = false;
  Vec3 lastCentre_{0.f}, lastLeft_{0.f}, lastRight_{0.f};
};

}  // namespace hw
