// One wheel's ring of skid marks: quads only while it slips and moves, a new band after a pause
// or a jump, never more than the ring holds (and no allocation for it), and faded marks freed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Mesh.h"
#include "scenery/SkidTrail.h"

using namespace hw;

namespace {

struct Step {
  bool slipping;
  float z;  // the wheel's place along the road
};

size_t MarksAfter(const std::vector<Step>& steps, SkidTrail& trail, MeshData& mesh) {
  SkidTrail::Look look;  // a cross-section every 0.4
  float now = 0.f;
  for (const Step& s : steps) trail.Follow(mesh, look, s.slipping, Vec3(0.f, 0.f, s.z), Vec3(0, 1, 0), Vec3(0, 0, 1), now += 0.02f);
  return trail.marks();
}

std::vector<Step> Wheel(bool slipping, float from, int steps, float stride) {
  std::vector<Step> out;
  for (int i = 0; i < steps; ++i) out.push_back({slipping, from + stride * static_cast<float>(i)});
  return out;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(SkidTrail, LaysQuadsOnlyWhileTheWheelSlipsAndMoves) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    size_t marks;
  } cases[] = {
      {"rolling, gripping", Wheel(false, 0.f, 50, 0.5f), 0},
      {"sliding", Wheel(true, 0.f, 11, 0.5f), 10},  // the first step only starts the band
      {"spinning on the spot", Wheel(true, 0.f, 50, 0.f), 0},
      {"slide, grip, slide", Wheel(true, 0.f, 11, 0.5f) + Wheel(false, 5.5f, 5, 0.5f) + Wheel(true, 8.f, 6, 0.5f), 15},
      {"closer than a segment", Wheel(true, 0.f, 21, 0.125f), 5},  // one quad every fourth step
      {"put back on the road mid-slide", Wheel(true, 0.f, 5, 0.5f) + Wheel(true, 50.f, 5, 0.5f), 8},
  };
  for (const Case& c : cases) {
    MeshData mesh;
    SkidTrail::MakeQuads(mesh, 64);
    SkidTrail trail(0, 64);
    EXPECT_EQ(MarksAfter(c.steps, trail, mesh), c.marks) << c.name;
  }
}

TEST(SkidTrail, NeverHoldsMoreThanItsRingOrWritesOutsideItsSlice) {
  MeshData mesh;
  SkidTrail::MakeQuads(mesh, 3 * 16);
  const Vec3* positions = mesh.positions.data();
  const uint32_t* indices = mesh.indices.data();
  SkidTrail trail(16, 16);  // the middle slice of three wheels'
  EXPECT_EQ(MarksAfter(Wheel(true, 0.f, 2000, 0.5f), trail, mesh), 16u);
  EXPECT_EQ(mesh.positions.size(), 3u * 16 * 4);
  EXPECT_EQ(mesh.positions.data(), positions);
  EXPECT_EQ(mesh.indices.data(), indices);
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    const bool mine = v >= 16 * 4 && v < 32 * 4;
    EXPECT_EQ(mesh.colors[v].a > 0.f, mine) << v;
  }
  // The ring holds the newest marks: the last quad ends where the wheel last was.
  Vec3 mn(1e30f), mx(-1e30f);
  trail.AddBounds(mesh, mn, mx);
  EXPECT_NEAR(mx.z, 1999 * 0.5f, 1e-2f);
  EXPECT_NEAR(mn.z, (1999 - 16) * 0.5f, 1e-2f);
}

TEST(SkidTrail, MarksFadeOverTheirTimeAndAreFreed) {
  MeshData mesh;
  SkidTrail::MakeQuads(mesh, 32);
  SkidTrail trail(0, 32);
  SkidTrail::Look look;
  look.fadeSeconds = 2.f;
  for (int i = 0; i < 11; ++i) trail.Follow(mesh, look, true, Vec3(0.f, 0.f, 0.5f * i), Vec3(0, 1, 0), Vec3(0, 0, 1), 0.f);
  ASSERT_EQ(trail.marks(), 10u);
  EXPECT_TRUE(trail.Fade(mesh, look, 1.f));
  EXPECT_NEAR(mesh.colors[0].a, look.color.a * 0.5f, 1e-4f);
  EXPECT_FALSE(trail.Fade(mesh, look, 2.f));
  EXPECT_EQ(trail.marks(), 0u);
  EXPECT_EQ(mesh.colors[0].a, 0.f);
}
