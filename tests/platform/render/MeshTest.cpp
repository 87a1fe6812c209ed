// The procedural meshes and the OBJ reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Mesh.h"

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
  std::vector<float> h = {0, 0, 0, 0, 4, 0, 0, 0, 0};
  MeshPtr m = MakeHeightfield(h, 3, 3, {10, 10});
  ASSERT_EQ(m->positions.size(), 9u);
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

TEST(Terrain, SamplesBetweenItsHeightsAndDrawsThem) {
  Engine engine;
  GameObject* o = engine.CreateObject("Ground");
  o->transform().SetPosition({100, 1, 200});
  auto* t = o->AddComponent<Terrain>();
  t->size = Vec3(10, 0, 10);
  t->SetHeights({0, 2, 4, 6}, 2, 2);  // corners: (0,0)=0, (+X)=2, (+Z)=4, (+X+Z)=6
  EXPECT_FLOAT_EQ(t->SampleHeight({100, 0, 200}), 1.f);
  EXPECT_FLOAT_EQ(t->SampleHeight({105, 0, 205}), 4.f);
  EXPECT_FLOAT_EQ(t->SampleHeight({110, 0, 210}), 7.f);
  EXPECT_FLOAT_EQ(t->SampleHeight({90, 0, 205}), 1.f);  // off the tile
  auto* r = o->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->meshData());
  EXPECT_FLOAT_EQ(r->meshData()->boundsMax.y, 6.f);
}

}  // namespace
}  // namespace hw
