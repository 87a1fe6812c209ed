/*
 * Lays and fades one wheel's skid marks inside a fixed slice of a shared mesh. Follow stretches a
 * quad from the last recorded cross-section to the present one and writes it at the head of the
 * ring. Fade frees quads from the old end and dims the rest, and AddBounds measures what is still
 * live. All three find the live quads through head_ and count_, and Fade relies on quads being
 * laid in time order.
 */
#include "scenery/SkidTrail.h"

#include <algorithm>

#include "platform/render/Mesh.h"

namespace hw {

namespace {
// A wheel that jumps further than this between two frames (the truck put back on the road) starts
// a new mark instead of drawing a band across the gap.
constexpr float kLongestStep = 3.f;
}  // namespace

void SkidTrail::MakeQuads(MeshData& mesh, size_t quads) {
  mesh.positions.assign(quads * 4, Vec3(0.f));
  mesh.normals.assign(quads * 4, Vec3(0.f, 1.f, 0.f));
  mesh.colors.assign(quads * 4, Vec4(0.f));
  mesh.uvs.clear();
  mesh.indices.resize(quads * 6);
  for (size_t q = 0; q < quads; ++q) {
    const uint32_t v = static_cast<uint32_t>(q * 4);
    const uint32_t tri[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(tri, tri + 6, mesh.indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
}

bool SkidTrail::Follow(MeshData& mesh, const Look& look, bool slipping, Vec3 point, Vec3 normal, Vec3 forward,
                       float now) {
  // Ending the mark here makes the next slip start a fresh one. The capacity test also keeps the
  // modulo below from dividing by zero.
  if (!slipping || capacity_ == 0) {
    laying_ = false;
    return false;
  }
  Vec3 side = glm::cross(normal, forward);
  float len = glm::length(side);
  if (len < 1e-4f) return false;
  side *= look.width * 0.5f / len;
  const Vec3 centre = point + normal * look.lift;
  const float step = glm::length(centre - lastCentre_);
  if (!laying_ || step > kLongestStep) {
    laying_ = true;
    lastCentre_ = centre;
    lastLeft_ = centre - side;
    lastRight_ = centre + side;
    return false;
  }
  // A short step leaves the last edge where it was, so slow movement adds up: at 0.4 spacing,
  // three straight steps of 0.15 lay one quad 0.45 long.
  if (step < look.segmentLength) return false;
  const size_t v = (first_ + head_) * 4;
  const Vec3 left = centre - side, right = centre + side;
  mesh.positions[v] = lastLeft_;
  mesh.positions[v + 1] = lastRight_;
  mesh.positions[v + 2] = right;
  mesh.positions[v + 3] = left;
  for (size_t i = 0; i < 4; ++i) {
    mesh.normals[v + i] = normal;
    mesh.colors[v + i] = look.color;
  }
  born_[head_] = now;
  head_ = (head_ + 1) % capacity_;
  count_ = std::min(count_ + 1, capacity_);
  ++laid_;
  lastCentre_ = centre;
  lastLeft_ = left;
  lastRight_ = right;
  return true;
}

bool SkidTrail::Fade(MeshData& mesh, const Look& look, float now) {
  // The oldest live quad is count_ slots behind head_; the ones before it are already clear.
  while (count_ > 0) {
    // Adding capacity_ first keeps the unsigned subtraction from wrapping: with 120 slots, head_ 5
    // and count_ 10 the oldest is slot 115.
    size_t oldest = (head_ + capacity_ - count_) % capacity_;
    if (now - born_[oldest] < look.fadeSeconds) break;
    for (size_t i = 0; i < 4; ++i) mesh.colors[(first_ + oldest) * 4 + i].a = 0.f;
    --count_;
  }
  for (size_t k = 0; k < count_; ++k) {
    size_t slot = (head_ + capacity_ - 1 - k) % capacity_;
    // With a 12 s fade, a quad 3 s old keeps 0.75 of the look's alpha.
    float left = 1.f - (now - born_[slot]) / std::max(look.fadeSeconds, 1e-3f);
    for (size_t i = 0; i < 4; ++i) mesh.colors[(first_ + slot) * 4 + i].a = look.color.a * std::clamp(left, 0.f, 1.f);
  }
  return count_ > 0;
}

void SkidTrail::AddBounds(const MeshData& mesh, Vec3& min, Vec3& max) const {
  for (size_t k = 0; k < count_; ++k) {
    size_t slot = (head_ + capacity_ - 1 - k) % capacity_;
    for (size_t i = 0; i < 4; ++i) {
      const Vec3& p = mesh.positions[(first_ + slot) * 4 + i];
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
}

}  // namespace hw
