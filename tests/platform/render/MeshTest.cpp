// The procedural meshes and the OBJ reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/RoadStrip.h"

namespace hw {
namespace {

TEST(Mesh, PrimitivesHaveTheirDocumentedSizes) {
  struct Case {
    const char* kind;
    Vec3 min, max;
  } cases[] = {
      {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cylinder", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
      {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"plane", {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}},
  };
  for (auto& c : cases) {
    MeshPtr m = GetMesh(c.kind, FolderAssetFiles("assets"));
    ASSERT_TRUE(m) << c.kind;
    EXPECT_EQ(m->indices.size() % 3, 0u);
    for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_NEAR(glm::length(m->boundsMin - c.min), 0.f, 1e-3f) << c.kind;
    EXPECT_NEAR(glm::length(m->boundsMax - c.max), 0.f, 1e-3f) << c.kind;
  }
}

TEST(Mesh, CompositeShapesPointAlongPlusZ) {
  for (const char* kind : {"truck", "arrow", "arch"}) {
    MeshPtr m = GetMesh(kind, FolderAssetFiles("assets"));
    ASSERT_TRUE(m) << kind;
    EXPECT_FALSE(m->indices.empty());
  }
  MeshPtr arrow = GetMesh("arrow", FolderAssetFiles("assets"));
  EXPECT_NEAR(arrow->boundsMax.z, 1.f, 1e-4f);
  EXPECT_NEAR(arrow->boundsMin.z, -1.f, 1e-4f);
  MeshPtr truck = GetMesh("truck", FolderAssetFiles("assets"));
  EXPECT_NEAR(truck->boundsMin.y, 0.f, 1e-4f);  // wheels on the ground
}

TEST(Mesh, UnknownKindAndBadObjAreErrors) {
  std::string error;
  EXPECT_FALSE(GetMesh("pyramid", FolderAssetFiles("assets"), &error));
  EXPECT_NE(error.find("pyramid"), std::string::npos);

  auto dir = std::filesystem::temp_directory_path() / "hw_mesh_test";
  std::filesystem::create_directories(dir / "meshes");
  std::ofstream(dir / "meshes/tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  std::ofstream(dir / "meshes/bad.obj") << "v 0 0 0\nf 1 2 7\n";
  MeshPtr tri = GetMesh("meshes/tri.obj", FolderAssetFiles(dir.string()), &error);
  ASSERT_TRUE(tri) << error;
  EXPECT_EQ(tri->indices.size(), 3u);
  EXPECT_NEAR(std::abs(tri->normals[0].z), 1.f, 1e-4f);  // made from the face when the file has none
  error.clear();
  EXPECT_FALSE(GetMesh("meshes/bad.obj", FolderAssetFiles(dir.string()), &error));
  EXPECT_NE(error.find("bad.obj:2"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(Mesh, HeightfieldFollowsItsHeights) {
  // A 3 x 3 grid with one peak in the middle, at index 1 * 3 + 1 = 4. Ten units over two cells
  // puts that vertex at x = 5, z = 5, measured from the grid's corner.
  std::vector<float> h = {0, 0, 0, 0, 4, 0, 0, 0, 0};
  MeshPtr m = MakeHeightfield(h, 3, 3, {10, 10});
  ASSERT_EQ(m->positions.size(), 9u);
  // 2 x 2 cells, each of two triangles, so six indices a cell.
  EXPECT_EQ(m->indices.size(), 2u * 2u * 6u);
  EXPECT_EQ(m->positions[4], Vec3(5, 4, 5));
  EXPECT_FLOAT_EQ(m->boundsMax.y, 4.f);
  EXPECT_TRUE(MakeHeightfield(h, 3, 4, {10, 10})->positions.empty());  // too few heights
}

}  // namespace
}  // namespace hw

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/core/AssetFiles.h"

namespace hw {
namespace {

// The road's bands: a strip keeps its width through a bend, faces up like the ground, and a
// broken marking has its dashes where the pattern puts them.
TEST(Mesh, StripsKeepTheirWidthThroughBendsAndBreakIntoDashes) {
  const std::vector<Vec3> straight = {{0, 0, 0}, {0, 0, 20}};
  const std::vector<Vec3> bend = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  struct Case {
    const char* name;
    const std::vector<Vec3>* line;
    float from, to;
    bool mirrored;
    float dash, gap;
    size_t quads;
    float minX, maxX;
  } cases[] = {
      {"surface", &straight, -1.f, 1.f, false, 0.f, 0.f, 1, -1.f, 1.f},
      {"shoulders", &straight, 7.f, 8.5f, true, 0.f, 0.f, 2, -8.5f, 8.5f},
      {"dashes at 0, 8 and 16", &straight, -0.1f, 0.1f, false, 3.f, 5.f, 3, -0.1f, 0.1f},
      {"mirrored dashes", &straight, 6.f, 6.2f, true, 3.f, 5.f, 6, -6.2f, 6.2f},
      {"through a right-angle bend", &bend, -1.f, 1.f, false, 0.f, 0.f, 2, -1.f, 10.f},
  };
  MeshPtr plane = MakePlane();
  auto faceUp = [](const MeshData& m, size_t t) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    return glm::cross(b - a, c - a).y;
  };
  for (const Case& c : cases) {
    MeshPtr m = MakeStrip(*c.line, c.from, c.to, c.mirrored, c.dash, c.gap);
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(m->indices.size(), c.quads * 6) << c.name;
    EXPECT_NEAR(m->boundsMin.x, c.minX, 1e-3f) << c.name;
    EXPECT_NEAR(m->boundsMax.x, c.maxX, 1e-3f) << c.name;
    for (size_t t = 0; t < m->indices.size(); t += 3)
      EXPECT_GT(faceUp(*m, t) * faceUp(*plane, 0), 0.f) << c.name << ": triangle " << t / 3 << " faces down";
    for (const Vec3& n : m->normals) EXPECT_EQ(n, Vec3(0, 1, 0)) << c.name;
  }
  // The dashes lie at 0-3, 8-11 and 16-19 along the line.
  MeshPtr dashes = MakeStrip(straight, -0.1f, 0.1f, false, 3.f, 5.f);
  std::vector<float> ends;
  for (const Vec3& p : dashes->positions) ends.push_back(p.z);
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }), ends.end());
  EXPECT_EQ(ends, (std::vector<float>{0.f, 3.f, 8.f, 11.f, 16.f, 19.f}));
  // Through the bend both edges stay one unit from the middle line: the outer corner at (-1, 11),
  // the inner at (1, 9).
  MeshPtr turned = MakeStrip(bend, -1.f, 1.f, false, 0.f, 0.f);
  auto has = [&](Vec3 p) {
    for (const Vec3& q : turned->positions)
      if (glm::length(q - p) < 1e-3f) return true;
    return false;
  };
  EXPECT_TRUE(has({-1, 0, 11})) << "outer corner";
  EXPECT_TRUE(has({1, 0, 9})) << "inner corner";
  // A banked line: each edge rises by the bank per unit to the right (falls to the left), at
  // every point of the line.
  MeshPtr banked = MakeStrip(straight, -2.f, 2.f, false, 0.f, 0.f, {0.05f, 0.1f});
  for (const Vec3& p : banked->positions) {
    float bank = p.z < 1e-3f ? 0.05f : 0.1f;
    EXPECT_NEAR(p.y, bank * p.x, 1e-4f) << p.x << " " << p.z;
  }
  // Fewer than two points: nothing to sweep.
  EXPECT_TRUE(MakeStrip({{0, 0, 0}}, -1.f, 1.f, false, 0.f, 0.f)->indices.empty());
}

// Neighbouring tiles meet: every corner a coarse tile keeps on its edge is a corner of the fine
// tile beside it, at the same height, so the two edges only differ between kept samples.
// Whether a wheel is on a band: a road bending right by 90 degrees, its surface 7 either side of
// the middle and mirrored shoulders from 7 to 8.5, the whole road moved 100 along x.
TEST(RoadStrip, CoversWhatItsBandLiesOverSeenFromAbove) {
  Engine engine;
  GameObject* road = engine.CreateObject("Road");
  road->transform().SetPosition({100, 0, 0});
  auto make = [&](const char* name, float from, float to, bool mirrored) {
    GameObject* o = engine.CreateObject(name, road);
    auto* s = o->AddComponent<RoadStrip>();
    s->line = {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}};
    s->from = from;
    s->to = to;
    s->mirrored = mirrored;
    return s;
  };
  RoadStrip* surface = make("Surface", -7, 7, false);
  RoadStrip* shoulders = make("Shoulders", 7, 8.5f, true);
  struct Case {
    Vec3 at;
    bool surface, shoulders;
  } cases[] = {
      {{100, 5, 20}, true, false},     // the middle, at any height
      {{106.5f, 0, 20}, true, false},  // inside the right edge
      {{107.5f, 0, 20}, false, true},  // on the right shoulder
      {{92.2f, 0, 20}, false, true},   // on the left one (mirrored)
      {{90, 0, 20}, false, false},     // beyond it, on the grass
      {{0, 0, 20}, false, false},      // where the road would be without its move
      {{96, 0, 54}, true, false},      // outside the bend, between its two segments' bands
      {{100, 0, -5}, false, false},    // before the road starts
      {{130, 0, 50}, true, false},     // along the second segment
      {{130, 0, 58}, false, true},     // its left shoulder (left of +x is +z)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(surface->Covers(c.at), c.surface) << c.at.x << ", " << c.at.z;
    EXPECT_EQ(shoulders->Covers(c.at), c.shoulders) << c.at.x << ", " << c.at.z;
  }
}

// How high a band is drawn over a point: up a slope, banked, and lifted by its object.
TEST(RoadStrip, TellsTheHeightOfItsSurfaceWhereItCovers) {
  Engine engine;
  GameObject* o = engine.CreateObject("Surface");
  o->transform().SetPosition({0, 0.04f, 0});
  auto* s = o->AddComponent<RoadStrip>();
  s->line = {{0, 10, 0}, {0, 20, 100}};  // a 10 % climb along +z
  s->banks = {0.f, 0.1f};                // leaning to the right at its far end
  struct Case {
    Vec3 at;
    float y;
  } cases[] = {{{0, 0, 0}, 10.04f}, {{0, 0, 50}, 15.04f}, {{5, 0, 100}, 20.54f}, {{-5, 0, 100}, 19.54f}};
  for (const Case& c : cases) {
    float y = 0.f;
    ASSERT_TRUE(s->Covers(c.at, &y)) << c.at.x << ", " << c.at.z;
    EXPECT_NEAR(y, c.y, 1e-3f) << c.at.x << ", " << c.at.z;
  }
}

TEST(Mesh, ACoarseTileKeepsItsEdgeOnTheFineNeighboursCorners) {
  const int n = 2 * 8 + 1;
  std::vector<float> h(static_cast<size_t>(n) * n);
  for (size_t i = 0; i < h.size(); ++i) h[i] = static_cast<float>((i * 37) % 11);
  const std::vector<Vec4> white;
  HeightGrid grid{h, white, n, n, Vec2(160, 160)};
  MeshPtr fine = MakeHeightfieldTile(grid, {0, 0, 8, 8, 1, 0.f});
  MeshPtr coarse = MakeHeightfieldTile(grid, {8, 0, 8, 8, 4, 3.f});
  EXPECT_EQ(fine->positions.size(), 81u);
  auto isFineCorner = [&](const Vec3& p) {
    for (const Vec3& q : fine->positions)
      if (glm::distance(p, q) < 1e-4f) return true;
    return false;
  };
  std::set<float> shared;
  for (const Vec3& p : coarse->positions) {
    if (std::abs(p.x - 80.f) > 1e-4f) continue;  // the edge the two tiles share
    if (isFineCorner(p)) shared.insert(p.z);
    else EXPECT_LT(p.y, h[static_cast<size_t>(std::lround(p.z / 10.f)) * n + 8]) << "only the curtain hangs below";
  }
  EXPECT_EQ(shared, (std::set<float>{0.f, 40.f, 80.f}));  // every 4th sample of 10 m
  EXPECT_LT(coarse->indices.size(), fine->indices.size());
}

TEST(Terrain, SamplesBetweenItsHeightsAndDrawsThem) {
  Engine engine;
  GameObject* o = engine.CreateObject("Ground");
  o->transform().SetPosition({100, 1, 200});
  auto* t = o->AddComponent<Terrain>();
  t->size = Vec3(10, 0, 10);
  // With the object at y = 1, samples come back in world height: the middle averages to 3 and
  // reads 4, the far corner's 6 reads 7.
  t->SetHeights({0, 2, 4, 6}, 2, 2);  // corners: (0,0)=0, (+X)=2, (+Z)=4, (+X+Z)=6
  EXPECT_FLOAT_EQ(t->SampleHeight({100, 0, 200}), 1.f);
  EXPECT_FLOAT_EQ(t->SampleHeight({105, 0, 205}), 4.f);
  EXPECT_FLOAT_EQ(t->SampleHeight({110, 0, 210}), 7.f);
  // Off the tile the result is the object's own y. Clamping to the nearest edge would have given 3
  // here, halfway between heights 0 and 4, plus 1.
  EXPECT_FLOAT_EQ(t->SampleHeight({90, 0, 205}), 1.f);  // off the tile
  auto* r = o->GetComponent<MeshRenderer>();
  // The test adds no renderer itself; the terrain has to supply one along with its mesh.
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->meshData());
  // Mesh bounds are local, so the peak is 6 and not the world height of 7.
  EXPECT_FLOAT_EQ(r->meshData()->boundsMax.y, 6.f);
}

}  // namespace
}  // namespace hw
