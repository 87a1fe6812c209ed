/*
 * Brings up one level scene on a simulated clock, ready to be stepped frame by frame. The
 * constructor writes the profile, loads the scene and only then adds the extra cars, because they
 * hang off the Traffic object and lanes found in that scene. A scene or prefab that does not load,
 * or a missing Traffic object, ends construction with a runtime_error.
 */
#include "LevelGame.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/ComponentRegistry.h"
#include "level/CloseEncounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "profile/CoinsController.h"
#include "scenery/TrafficDriver.h"

namespace hw::bench {

namespace {

// Called from the initializer of `engine`, so the component types are registered before the engine
// is built.
EngineConfig ShippedAssets() {
  RegisterAllComponents(TypeRegistry::Global());
  EngineConfig c;
  c.assetsRoot = LevelGame::AssetsRoot();
  return c;
}

// Adds up the straight legs between the lane's children in child order; with fewer than two
// children the length is 0.
float LaneLength(const GameObject& lane) {
  std::vector<Vec3> points;
  for (auto& p : lane.children()) points.push_back(p->transform().position());
  float length = 0.f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
  return length;
}

}  // namespace

std::string LevelGame::AssetsRoot() { return HAULWAY_SOURCE_DIR "/assets"; }

void PrepareProfile(ProfileStore& store, int level) {
  store.SetInt("firstrun", 1);
  // AddTraffic reads this key back to find the level's root object.
  store.SetInt("selected_level", level);
  store.SetInt("selected_vehicle", 0);
  store.SetFloat("vehicle_0_speed", 110.f);
  store.SetFloat("vehicle_0_acceleration", 3000.f);
  store.SetFloat("vehicle_0_brakes", 1200.f);
  for (int i = 0; i < 15; ++i) store.SetInt("tutorial_" + std::to_string(i), 1);
}

LevelGame::LevelGame(LevelGameOptions options)
    : engine(ShippedAssets()), systems(engine, std::move(options.backend)) {
  engine.AddSystem(&counter);
  // The renderer only leaves the engine's frame: the object lives on in `systems`, so callers can
  // still reach it.
  if (!options.render) engine.RemoveSystem(&systems.renderer);
  PrepareProfile(store, options.level);
  if (options.autopilot) autopilot = std::make_unique<AutopilotSystem>(engine, AutopilotSystem::Settings{.keepGoing = false});
  else engine.injectedInput()->SetAxis("Vertical", options.throttle);
  if (options.record)
    recorder = std::make_unique<RunRecorder>(engine, RunRecorder::Settings{.version = "bench", .folder = {}, .poseEverySteps = 10});
  std::string error;
  if (!engine.LoadSceneNow("Scene", &error)) throw std::runtime_error(error);
  AddTraffic(options.extraTraffic);
}

// The extra cars share the level's lanes in turn, evenly spaced over each lane's round trip.
void LevelGame::AddTraffic(int count) {
  std::string root = "Levels/Level" + std::to_string(store.GetInt("selected_level", 0));
  GameObject* traffic = engine.Find(root + "/Traffic");
  if (!traffic) throw std::runtime_error(root + " has no Traffic");
  // Gathered before any car is made, since the new cars become children of the same Traffic
  // object.
  std::vector<GameObject*> lanes;
  for (auto& c : traffic->children())
    if (c->name.rfind("Lane", 0) == 0) lanes.push_back(c.get());
  // Counts the level's own cars ahead of the early return, so trafficCount() holds even with no
  // extras.
  for (auto& c : traffic->children())
    if (c->GetComponent<TrafficDriver>()) ++traffic_;
  if (count == 0) return;
  if (lanes.empty()) throw std::runtime_error(root + " has no lanes");
  std::string error;
  GameObject* prefab = engine.LoadPrefab("prefabs/TrafficCar.json", &error);
  if (!prefab) throw std::runtime_error(error);
  auto* coins = engine.Find("Systems")->GetComponent<CoinsController>();
  // Rounded up: 7 cars on 3 lanes give (7 + 2) / 3 = 3 slots per lane.
  int perLane = (count + static_cast<int>(lanes.size()) - 1) / static_cast<int>(lanes.size());
  for (int i = 0; i < count; ++i) {
    GameObject* lane = lanes[static_cast<size_t>(i) % lanes.size()];
    int slot = i / static_cast<int>(lanes.size());
    GameObject* car = engine.Instantiate(*prefab, traffic);
    auto* driver = car->GetComponent<TrafficDriver>();
    driver->lane = Ref<GameObject>(lane);
    // With 3 slots on a lane 100 long, the round trip is 200 and the cars start at 33.3, 100 and
    // 166.7. A lane that gets fewer cars leaves its last slot empty.
    driver->startDistance = 2.f * LaneLength(*lane) * (static_cast<float>(slot) + 0.5f) / static_cast<float>(perLane);
    car->GetComponent<CloseEncounter>()->CoinsController = Ref<CoinsController>(coins);
    ++traffic_;
  }
}

void LevelGame::Frame() {
  engine.simulatedClock()->Advance(kFrameNanos);
  engine.Frame();
}

}  // namespace hw::bench
