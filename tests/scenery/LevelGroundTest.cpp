// A level's ground from its description: the natural ground, the road cut into it with its grade
// and bank, a bridge that leaves the ground alone, a pond's basin, the border at the plain; the
// heightfield drawn and the one driven on hold the same heights.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Terrain.h"
#include "scenery/LevelGround.h"

using namespace hw;

namespace {

// 100 m square from (-50, -50), a sample every 2 m; a swell along X; a straight road up the middle
// along +Z climbing 5 %, banked 4 % to the right, with a bridge from 60 to 70 m along it; a pond
// off to the side.
struct Ground {
  Engine engine;
  PhysicsWorld physics{engine};
  LevelGround* ground = nullptr;

  Ground() {
    GameObject* o = engine.CreateObject("Ground");
    o->SetActive(false);
    o->transform().SetPosition({-50.f, 0.f, -50.f});
    ground = o->AddComponent<LevelGround>();
    ground->columns = ground->rows = 51;
    ground->cellSize = 2.f;
    ground->base = 5.f;
    ground->edge = 10.f;
    ground->floor = 0.3f;
    ground->swells = {{0.05f, 0.f, 0.f, 2.f}};
    for (int i = 0; i <= 8; ++i) ground->road.push_back({0.f, 6.f + 0.5f * float(i), -40.f + 10.f * float(i)});
    ground->banks.assign(ground->road.size(), 0.04f);
    ground->bridges = {{60.f, 70.f}};
    ground->ponds = {{26.f, -20.f, 3.f, 6.f}};
    ground->flat = 6.f;
    ground->roadEdge = 4.f;
    ground->maxRun = 20.f;
    ground->sink = 0.05f;
    o->SetActive(true);
  }
};

double Swell(double x) { return 5.0 + 2.0 * (1.0 + std::sin(0.05 * x)); }

}  // namespace

TEST(LevelGround, CutsTheRoadInBridgesTheHollowDigsThePondAndFadesAtTheBorder) {
  Ground g;
  struct Case {
    const char* what;
    float x, z;
    double expected;
  } cases[] = {
      {"the road's middle, 20 m along", 0, -20, 6.0 + 0.5 * 2 - 0.05},
      {"4 m right of it: the bank", 4, -20, 6.0 + 0.5 * 2 + 0.04 * 4 - 0.05},
      {"4 m left of it", -4, -20, 6.0 + 0.5 * 2 - 0.04 * 4 - 0.05},
      {"far off the road: natural", -36, 30, Swell(-36)},
      {"under the bridge: natural", 0, 26, Swell(0)},
      {"the pond's floor", 26, -20, 3.0 - 1.2},
      {"the border: the plain", -50, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(g.ground->HeightAt(c.x, c.z), c.expected, 1e-3);
    // The drawn ground and the collider agree (the points lie on samples).
    auto* drawn = g.ground->gameObject()->GetComponent<Terrain>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->SampleHeight({c.x, 0.f, c.z}), c.expected, 1e-3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(g.engine, {c.x, 100.f, c.z}, {0.f, -1.f, 0.f}, hit, 200.f));
    EXPECT_NEAR(hit.point.y, c.expected, 1e-2);
  }
}

TEST(LevelGround, EverySampleHoldsTheHeightWorkedOutForItsPoint) {
  // The heightfield looks for the road's nearest stretch only within the reach of its cuts; that
  // shortcut must give what looking at every stretch gives.
  Ground g;
  const auto& h = g.ground->heights();
  ASSERT_EQ(h.size(), 51u * 51u);
  int differing = 0;
  for (int iz = 0; iz < 51; ++iz)
    for (int ix = 0; ix < 51; ++ix) {
      double x = -50.0 + 2.0 * ix, z = -50.0 + 2.0 * iz;
      differing += std::fabs(h[size_t(iz) * 51 + size_t(ix)] - g.ground->HeightAt(x, z)) > 1e-4;
    }
  EXPECT_EQ(differing, 0);
}
