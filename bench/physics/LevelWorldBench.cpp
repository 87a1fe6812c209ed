// One 1/50 s frame of a level-like world, built through the engine, beside the same bodies and
// rays in bare Bullet (dynamic-tree broadphase, no engine). Each traffic box casts two 6 unit rays
// along world +X and -X every frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "LevelLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TruckBuilder.h"

namespace hw::bench {
namespace {

// The same 1/50 s as kDt, in nanoseconds for the engine's clock; the traffic and the bare world
// use kDt, so the two must change together.
constexpr int64_t kFrameNanos = 20'000'000;
// One simulated second that is not timed, in which the truck, which starts above the ground, can
// drop onto its wheels.
constexpr int kWarmupFrames = 50;
constexpr float kDt = 0.02f;
// The shared test truck's body and wheels (support/TruckBuilder.h), for its bare twin.
constexpr float kTruckMass = 1500.f;
constexpr float kTravel = 0.3f, kWheelRay = kTravel + 0.45f;
constexpr float kSpring = 40000.f, kDamper = 5000.f;

// Medians in microseconds by traffic count. Each benchmark stores its own, and main joins the two
// maps into one table; a repeated run overwrites the earlier figure.
std::map<int, double> engineMedian, bareMedian;

// Takes a copy because sorting reorders it. An even count gives the upper of the two middle
// values: of 1000 times, the one at index 500.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// ---------------------------------------------------------------- through the engine

struct Traffic : Component {
  RaycastHit left, right;
  int sightings = 0;
  // Uses the fixed kDt and the same Advance as BareWorld::Frame, so the boxes of both worlds
  // follow the same path.
  void FixedUpdate() override { transform().SetPosition(LevelLayout::Advance(transform().position(), kDt)); }
  void Update() override {
    Vec3 p = transform().position();
    // Lanes are 10 apart and a box is 2 wide, so a neighbour's side is 9 away, out of reach of a 6
    // unit ray.
    if (Physics::Raycast(engine(), p, math::kRight, right, LevelLayout::kRayLength)) ++sightings;
    if (Physics::Raycast(engine(), p, -math::kRight, left, LevelLayout::kRayLength)) ++sightings;
  }
};

void BuildEngineWorld(Engine& engine, const LevelLayout& l) {
  GameObject* land = engine.CreateObject("Terrain");
  // The engine's terrain is placed by its corner, so half its size is taken off to centre it on
  // the origin, where the bare heightfield is centred too.
  land->transform().SetPosition(l.terrainCorner);
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->size = {LevelLayout::kSize, LevelLayout::kHeight, LevelLayout::kSize};
  terrain->SetHeights(LevelLayout::kResolution, l.heights);
  auto box = [&](const char* name, Vec3 at, Vec3 size, bool trigger, GameObject* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    // The size and trigger flag are written after the collider has been added, so the shape is
    // refreshed once both are in place.
    c->RefreshShape();
    return o;
  };
  for (const Vec3& p : l.staticBoxes) box("Block", p, l.staticBoxSize, false);
  for (const Vec3& p : l.triggers) box("Zone", p, l.triggerSize, true);
  for (const Vec3& p : l.traffic) {
    GameObject* o = box("Traffic", p, l.trafficSize, false);
    // Kinematic: the Traffic component sets the position, and gravity and contacts do not move the
    // box.
    o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<Traffic>();
  }
  test::BuildTruckOnly(engine, l.truckStart);
  engine.injectedInput()->SetAxis("Vertical", 0.5f);
}

void BM_EngineLevelFrame(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  LevelLayout layout = LevelLayout::Build(n);
  Engine engine;
  PhysicsWorld physics(engine);
  BuildEngineWorld(engine, layout);
  auto frame = [&] {
    // Time here is simulated and moves only when told to, so each frame is given exactly 1/50 s
    // however long it really took.
    engine.simulatedClock()->Advance(kFrameNanos);
    engine.Frame();
  };
  for (int i = 0; i < kWarmupFrames; ++i) frame();
  std::vector<double> times;
  for (auto _ : state) {
    // Each frame is timed on its own because the library reports a mean over all iterations, which
    // a few slow frames can pull up; the median resists them.
    auto t0 = std::chrono::steady_clock::now();
    frame();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  double med = Median(times);
  engineMedian[n] = med;
  state.counters["median_us"] = med;
}

// ---------------------------------------------------------------- bare Bullet

struct BareWorld {
  // Order matters: each Bullet part is built from those above it, and the world needs them all.
  // Shapes and objects come after the world, so they are destroyed before it, which is why the
  // destructor must first take the objects out.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // The heightfield shape keeps a pointer into this vector and does not copy it, so it must not be
  // resized once the shape exists.
  std::vector<float> heights;
  std::vector<btCollisionObject*> traffic;
  btRigidBody* truck = nullptr;
  int sightings = 0;

  btCollisionShape* Box(Vec3 size) {
    // Bullet takes half extents: a size of 4 becomes 2. The shape stays owned by `shapes`, and
    // many objects may share the returned pointer.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    return shapes.back().get();
  }
  btCollisionObject* Static(btCollisionShape* shape, Vec3 at, int flags) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setCollisionFlags(flags);
    // Static objects are filtered against each other, so the ground, blocks and zones make no
    // pairs among themselves.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  explicit BareWorld(const LevelLayout& l) {
    world.setGravity(btVector3(0, -9.81f, 0));
    heights.resize(l.heights.size());
    // Bullet reads float heights as they are and ignores the height scale for them, so the 0..1
    // values are turned into world units here.
    for (size_t i = 0; i < heights.size(); ++i) heights[i] = l.heights[i] * LevelLayout::kHeight;
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    auto* hf = new btHeightfieldTerrainShape(LevelLayout::kResolution, LevelLayout::kResolution, heights.data(), 1.f,
                                             *lo, *hi, 1, PHY_FLOAT, false);
    // 257 points span 256 cells, so a cell is 512 / 256 = 2 units wide.
    float cell = LevelLayout::kSize / static_cast<float>(LevelLayout::kResolution - 1);
    hf->setLocalScaling(btVector3(cell, 1, cell));
    // Precomputes height bounds for blocks of cells so that rays can skip ground they cannot
    // touch; it would have to be built again if the heights changed.
    hf->buildAccelerator();
    shapes.emplace_back(hf);
    // Bullet centres a heightfield on the middle of its height range. Raising it by that middle
    // puts each height back at its own value: with a range of 1 to 3 the object sits at y = 2.
    Static(hf, {0, (*lo + *hi) * 0.5f, 0}, btCollisionObject::CF_STATIC_OBJECT);
    btCollisionShape* block = Box(l.staticBoxSize);
    for (const Vec3& p : l.staticBoxes) Static(block, p, btCollisionObject::CF_STATIC_OBJECT);
    btCollisionShape* zone = Box(l.triggerSize);
    for (const Vec3& p : l.triggers)
      Static(zone, p, btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    btCollisionShape* car = Box(l.trafficSize);
    for (const Vec3& p : l.traffic) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, car);
      auto b = std::make_unique<btRigidBody>(info);
      // Set before addRigidBody, which reads the flags to pick the body's lists and filter.
      // Kinematic bodies join the static group, so traffic pairs with the truck but not with
      // blocks, ground or other traffic.
      b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world.addRigidBody(b.get());
      traffic.push_back(b.get());
      objects.push_back(std::move(b));
    }
    // The shared test truck: centre of mass 0.3 below its object, so the hull sits 0.3 above the
    // body frame and the wheel mounts 0.1 above it.
    auto* hull = new btCompoundShape();
    hull->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), Box({2, 0.8f, 4.5f}));
    shapes.emplace_back(hull);
    btVector3 inertia;
    // Bullet does not work out inertia by itself; left at zero, the truck could not be turned by
    // any push.
    hull->calculateLocalInertia(kTruckMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kTruckMass, nullptr, hull, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                     btVector3(l.truckStart.x, l.truckStart.y - 0.3f, l.truckStart.z)));
    b->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(b.get());
    truck = b.get();
    objects.push_back(std::move(b));
  }

  // The nearest hit that is not `self`, as the engine's wheel rays leave out their own vehicle.
  struct ClosestNotSelf : btCollisionWorld::ClosestRayResultCallback {
    ClosestNotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* s)
        : ClosestRayResultCallback(from, to), self(s) {}
    // Turns the truck or box away by its broadphase proxy, before the costlier exact test against
    // its shape.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
  };

  // The same work the engine's truck does: four suspension rays and their spring and damper pushes.
  void Wheels() {
    // Impulses change the velocity but not the pose, so all four rays start from the same pose,
    // while a later wheel's damper already feels the earlier pushes.
    const btTransform& t = truck->getWorldTransform();
    btVector3 up = t.getBasis().getColumn(1);
    for (float z : {1.5f, -1.5f})
      for (float x : {-0.9f, 0.9f}) {
        btVector3 top = t * btVector3(x, 0.1f, z);
        btVector3 bottom = top - up * kWheelRay;
        ClosestNotSelf cb(top, bottom, truck);
        world.rayTest(top, bottom, cb);
        if (!cb.hasHit()) continue;
        // A hit at fraction 0.8 leaves 0.75 * 0.2 = 0.15 of compression, a spring force of 6000.
        // Hits nearer than 0.45 are held at the full travel of 0.3.
        float compression = std::clamp(kWheelRay * (1 - cb.m_closestHitFraction), 0.f, kTravel);
        btVector3 rel = cb.m_hitPointWorld - truck->getCenterOfMassPosition();
        // Positive while the body sinks towards the ground, so the damper adds to the spring then
        // and takes from it on the rebound. The clamp below keeps the ground from pulling the
        // truck down.
        float closing = -truck->getVelocityInLocalPoint(rel).dot(up);
        float load = std::max(0.f, kSpring * compression + kDamper * closing);
        // The load is a force, so it is multiplied by the step's length to make an impulse.
        truck->applyImpulse(up * (load * kDt), rel);
      }
  }

  void Frame() {
    for (btCollisionObject* o : traffic) {
      btTransform t = o->getWorldTransform();
      btVector3 p = t.getOrigin();
      Vec3 next = LevelLayout::Advance({p.x(), p.y(), p.z()}, kDt);
      t.setOrigin(btVector3(next.x, next.y, next.z));
      o->setWorldTransform(t);
    }
    // The pushes go in before the step so that this step's contacts and motion include them.
    Wheels();
    // Zero substeps makes Bullet take one step of exactly kDt, with no leftover time carried over.
    // The step also refreshes the bounds of the moved boxes, so the side rays are cast after it.
    world.stepSimulation(kDt, 0, kDt);
    for (btCollisionObject* o : traffic) {
      btVector3 p = o->getWorldTransform().getOrigin();
      for (float side : {1.f, -1.f}) {
        btVector3 to = p + btVector3(side * LevelLayout::kRayLength, 0, 0);
        ClosestNotSelf cb(p, to, o);  // the engine's ray starts inside its own box, which it cannot strike
        world.rayTest(p, to, cb);
        sightings += cb.hasHit();
      }
    }
  }

  ~BareWorld() {
    // Removed while the objects still exist, since the world holds bare pointers to them and is
    // destroyed later.
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

void BM_BareBulletLevelFrame(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  LevelLayout layout = LevelLayout::Build(n);
  BareWorld bare(layout);
  for (int i = 0; i < kWarmupFrames; ++i) bare.Frame();
  std::vector<double> times;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bare.Frame();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  double med = Median(times);
  bareMedian[n] = med;
  state.counters["median_us"] = med;
}

// Both sides run a fixed 1000 iterations after the same warm-up, so the medians cover the same
// stretch of simulated time.
BENCHMARK(BM_EngineLevelFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletLevelFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hw::bench

// Written out in place of the library's own main so that the comparison table can follow the runs.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%8s %16s %16s %8s\n", "traffic", "engine us/frame", "bullet us/frame", "ratio");
  for (auto& [n, e] : hw::bench::engineMedian) {
    // A count whose bare run was filtered out shows 0 for Bullet and for the ratio; one with no
    // engine run gets no row.
    double b = hw::bench::bareMedian.count(n) ? hw::bench::bareMedian[n] : 0.0;
    std::printf("%8d %16.1f %16.1f %8.2f\n", n, e, b, b > 0 ? e / b : 0.0);
  }
  return 0;
}
