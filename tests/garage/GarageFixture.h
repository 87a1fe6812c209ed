/*
 * Builds a garage scene as JSON text, loads it into a real engine and keeps a record of what the
 * components do to the profile and the host. The fixture attaches one recording store to the
 * engine and gives the same store to the host recorder, which notes the number of writes at each
 * host call. A test fills in a config, calls OpenGarage, and then works through the controller
 * pointers that Bind looks up. Those pointers belong to the loaded scene, so Bind has to run again
 * after another load.
 */
#pragma once
// A small garage scene built in code (vehicles, sliders, texts, dialogs, the loading overlay) on a
// recording profile store and an in-process host that records every host operation.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ComponentRegistry.h"
#include "garage/BuyVehicleController.h"
#include "garage/DialogController.h"
#include "garage/GarageController.h"
#include "garage/NavigationController.h"
#include "garage/RotateObject.h"
#include "platform/android/HostInterop.h"
#include "platform/android/InProcessInterop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TempAssets.h"

namespace hw::test {

// A memory store that remembers the order of its writes.
class RecordingStore final : public ProfileStore {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const override { return store_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return store_.GetFloat(key, fallback); }
  // The key is noted before the write is passed on, so a write that the inner store turns down is
  // listed as well.
  bool SetInt(std::string_view key, int32_t value) override {
    writes.emplace_back(key);
    return store_.SetInt(key, value);
  }
  bool SetFloat(std::string_view key, float value) override {
    writes.emplace_back(key);
    return store_.SetFloat(key, value);
  }
  // Changes are passed through without a record: the keys written inside a change stay in the list
  // even if it is abandoned.
  void BeginChange() override { store_.BeginChange(); }
  bool CommitChange() override { return store_.CommitChange(); }
  void AbandonChange() override { store_.AbandonChange(); }
  SaveProblem saveProblem() const override { return store_.saveProblem(); }
  // Every save from now on fails for this reason (None: saves work again).
  void RefuseSaves(SaveProblem why) { store_.RefuseSaves(why); }
  // One key per set call, integers and floats together, repeats included. The values are not kept
  // here; read them back from the store.
  std::vector<std::string> writes;

 private:
  MemoryProfileStore store_;
};

// The host activity as a recorder: "name" or "name argument" per operation, with the number of
// profile writes made before it, so a test can tell what came first.
class RecordingHost {
 public:
  // Without a store the recorder still works, but each count in writesBefore is then 0.
  explicit RecordingHost(const RecordingStore* store = nullptr) : store_(store) {
    auto interop = std::make_shared<InProcessInterop>();
    InProcessClass& activity = interop->DefineClass("test.Activity");
    for (const char* op : {"garageopened", "garageclosed", "item1click", "item2click", "iconclick", "start", "exit"}) {
      // The operation keeps its own copy of the name, because this local is gone by the time the
      // host is called.
      std::string name = op;
      activity.DefineStatic(name, [this, name] { Record(name); });
    }
    // The argument follows the name after one space, so a call with "x" is recorded as "opensocial
    // x".
    activity.DefineStatic("opensocial", [this](const std::string& arg) { Record("opensocial " + arg); });
    // The activity is reached through the player class's static field, so both classes have to be
    // defined before the interop is installed.
    interop->DefineClass("test.Player").SetStaticObject("currentActivity", "test.Activity");
    SetHostInterop(interop, "test.Player");
  }
  // The installed operations point at this recorder and must not be left in place once it is gone.
  ~RecordingHost() { ClearHostInterop(); }
  // A copy would not receive any calls, since the operations hold the first object's address, and
  // its destructor would clear the interop while the first is still in use.
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  std::vector<std::string> calls;
  // Runs parallel to calls. A count of 2 at index i means that writes[0] and writes[1] came before
  // calls[i], and writes[2] onwards came after it.
  std::vector<size_t> writesBefore;

 private:
  void Record(const std::string& line) {
    calls.push_back(line);
    writesBefore.push_back(store_ ? store_->writes.size() : 0);
  }
  const RecordingStore* store_;
};

// The vehicle count, the price list and the active index are written to the scene as they stand,
// with no check against each other. A test that changes the count should normally change the
// prices too.
struct GarageConfig {
  int vehicles = 3;
  int active = 0;
  std::vector<int> prices{0, 500, 900};
  // The upper ends of the stat sliders. With the defaults, vehicle 0 starts at speed 120 and
  // reaches the end at 150 after three steps of 10.
  float speedMax = 150.f, accelerationMax = 1000.f, brakesMax = 3000.f;
  bool socialReward = false;  // adds SocialReward with its button "UI/FreeCoins" and links "DialogCanvas/Rewards/<network>"
};

// Vehicle i has speed 120 + 10 i, acceleration 400 + i, brakes 1000 + i. Upgrade steps 10, 80,
// 250; base price 100, price factor 50.
inline std::string GarageSceneJson(const GarageConfig& c) {
  std::ostringstream s;
  // Adds quotes but escapes nothing, so a path must not contain quotes or backslashes.
  auto ref = [](const std::string& p) { return "\"" + p + "\""; };
  s << R"({"objects": [)";
  s << R"({"name": "Vehicles", "children": [)";
  // The comma goes before each vehicle but the first, so a count of 0 still gives a valid empty
  // list. Vehicle 2 comes out with speed 140, acceleration 402 and brakes 1002.
  for (int i = 0; i < c.vehicles; ++i)
    s << (i ? "," : "") << R"({"name": "Vehicle)" << i << R"(", "components": [{"type": "VehicleSettings", "speed": )"
      << 120 + 10 * i << R"(, "acceleration": )" << 400 + i << R"(, "brakes": )" << 1000 + i << "}]}";
  s << "]},";
  s << R"({"name": "Coins", "components": [{"type": "CoinsController"}]},)";
  // Objects refer to each other by name or path, and a reference may point to an object that comes
  // later in the text, as this one does to Garage.
  s << R"({"name": "Upgrades", "components": [{"type": "UpgradeController", "GarageController": "Garage",
          "base_upgrade_price": 100, "price_factor": 50, "upgrade_speed": 10, "upgrade_acceleration": 80,
          "upgrade_brakes": 250}]},)";
  s << R"({"name": "Garage", "components": [{"type": "GarageController", "vehicles": [)";
  // These paths must match the children written under Vehicles above.
  for (int i = 0; i < c.vehicles; ++i) s << (i ? "," : "") << ref("Vehicles/Vehicle" + std::to_string(i));
  s << R"(], "prices": [)";
  for (size_t i = 0; i < c.prices.size(); ++i) s << (i ? "," : "") << c.prices[i];
  s << R"(], "active": )" << c.active << R"(, "arrow_left": "UI/Left", "arrow_right": "UI/Right",
          "speed_slider": "UI/Speed", "acceleration_slider": "UI/Acceleration", "brakes_slider": "UI/Brakes",
          "UpgradeController": "Upgrades", "speed_price": "UI/SpeedPrice", "acceleration_price": "UI/AccelerationPrice",
          "brakes_price": "UI/BrakesPrice", "upgrade_speed": "UI/UpgradeSpeed",
          "upgrade_acceleration": "UI/UpgradeAcceleration", "upgrade_brakes": "UI/UpgradeBrakes",
          "CoinsController": "Coins", "coins_text": "UI/Coins", "BuyVehicleController": "Buy"}]},)";
  s << R"({"name": "Buy", "components": [{"type": "BuyVehicleController", "GarageController": "Garage",
          "locked_gui": "UI/Locked", "buy_button": "UI/BuyButton", "vehicle_price": "UI/Locked/Price"}]},)";
  s << R"({"name": "Dialogs", "components": [{"type": "DialogController", "CoinsController": "Coins",
          "GarageController": "Garage", "UpgradeController": "Upgrades", "BuyVehicleController": "Buy",
          "dialog_canvas": "DialogCanvas", "upgrade_speed_dialog": "DialogCanvas/Speed",
          "upgrade_acceleration_dialog": "DialogCanvas/Acceleration", "upgrade_brakes_dialog": "DialogCanvas/Brakes",
          "buy_vehicle_dialog": "DialogCanvas/BuyVehicle", "not_enough_coins_dialog": "DialogCanvas/NotEnough",
          "social_rewards": "DialogCanvas/Rewards", "social_rewarded": "DialogCanvas/Rewarded"}]},)";
  s << R"({"name": "Navigation", "components": [{"type": "NavigationController", "DialogController": "Dialogs",
          "GarageController": "Garage"}]},)";
  s << R"({"name": "Turntable", "components": [{"type": "RotateObject", "GarageController": "Garage"}]},)";
  s << R"({"name": "Loading", "components": [{"type": "LoadingPanel", "loading_panel": "Overlay"}]},)";
  s << R"({"name": "Overlay"},)";
  // Only the component depends on the flag. Its button and the four network links are part of the
  // scene either way.
  if (c.socialReward)
    s << R"({"name": "SocialReward", "components": [{"type": "SocialReward", "CoinsController": "Coins",
            "GarageController": "Garage", "DialogController": "Dialogs", "free_coins_icon": "UI/FreeCoins",
            "yt_bonus": "DialogCanvas/Rewards/youtube", "fb_bonus": "DialogCanvas/Rewards/facebook",
            "tw_bonus": "DialogCanvas/Rewards/twitter", "insta_bonus": "DialogCanvas/Rewards/instagram"}]},)";
  // The paths used by the controllers above start at this object, so renaming a child here means
  // changing the reference there as well.
  s << R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Left"}, {"name": "Right"},
          {"name": "Speed", "components": [{"type": "Slider", "minValue": 50, "maxValue": )" << c.speedMax
    << R"(, "interactable": false}]},
          {"name": "Acceleration", "components": [{"type": "Slider", "minValue": 0, "maxValue": )"
    << c.accelerationMax << R"(, "interactable": false}]},
          {"name": "Brakes", "components": [{"type": "Slider", "minValue": 0, "maxValue": )" << c.brakesMax
    << R"(, "interactable": false}]},
          {"name": "SpeedPrice", "components": [{"type": "Text"}]},
          {"name": "AccelerationPrice", "components": [{"type": "Text"}]},
          {"name": "BrakesPrice", "components": [{"type": "Text"}]},
          {"name": "UpgradeSpeed"}, {"name": "UpgradeAcceleration"}, {"name": "UpgradeBrakes"},
          {"name": "Coins", "components": [{"type": "Text"}]},
          {"name": "Locked", "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
          {"name": "BuyButton"}, {"name": "FreeCoins"}]},)";
  // The names of the direct children are what OpenDialogs returns. None is marked inactive here,
  // so hiding them at the start is left to the components. As the last object it has no comma
  // after it.
  s << R"({"name": "DialogCanvas", "children": [{"name": "Speed"}, {"name": "Acceleration"}, {"name": "Brakes"},
          {"name": "BuyVehicle"}, {"name": "NotEnough"},
          {"name": "Rewards", "children": [{"name": "youtube"}, {"name": "facebook"}, {"name": "twitter"},
                                           {"name": "instagram"}]},
          {"name": "Rewarded"}]})";
  s << "]}";
  return s.str();
}

// The order of the members matters: the host takes the store's address when it is built, and the
// engine, declared after both, is destroyed before them.
struct GarageFixture : ::testing::Test {
  GarageFixture() : host(&store) {
    RegisterAllComponents(TypeRegistry::Global());
    // Stub scenes, so that leaving the garage has something to load.
    assets.Write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    assets.Write("scenes/SelectLevel.json", R"({"objects": [{"name": "LevelsRoot"}]})");
    engine = std::make_unique<Engine>(assets.Config());
    UseProfileStore(*engine, store);
  }

  // Writes the garage scene and loads it; its components start on the first frame.
  void OpenGarage(const GarageConfig& c = {}) {
    // The file is rewritten on each call while the store stays, so a test can open the garage a
    // second time with the same profile.
    assets.Write("scenes/Garage.json", GarageSceneJson(c));
    std::string error;
    // A failed assertion leaves only this function. The test goes on, with the controller pointers
    // not yet bound.
    ASSERT_TRUE(engine->LoadSceneNow("Garage", &error)) << error;
    engine->RunFrames(1);
    Bind();
  }
  void Bind() {
    // Null if the scene has no such component.
    garage = engine->FindObjectOfType<GarageController>();
    dialogs = engine->FindObjectOfType<DialogController>();
    navigation = engine->FindObjectOfType<NavigationController>();
    buy = engine->FindObjectOfType<BuyVehicleController>();
  }

  GameObject* Obj(const std::string& path) const { return engine->Find(path); }
  // An object that does not exist counts as not active, so a false result does not prove that the
  // path is right.
  bool Active(const std::string& path) const {
    GameObject* o = engine->Find(path);
    return o && o->ActiveInHierarchy();
  }
  // The path must name an object that has a Text.
  std::string TextOf(const std::string& path) const { return Obj(path)->GetComponent<Text>()->text; }
  Slider* SliderAt(const std::string& path) const { return Obj(path)->GetComponent<Slider>(); }
  int Coins() const { return store.GetInt("coins", 0); }
  // Goes through the recording store, so it adds "coins" to the list of writes.
  void SetCoins(int c) { store.SetInt("coins", c); }
  // The dialogs that are open, by name.
  std::vector<std::string> OpenDialogs() const {
    std::vector<std::string> open;
    // Looks at direct children only, in scene order: an active link inside Rewards is not listed
    // by itself.
    for (auto& d : Obj("DialogCanvas")->children())
      if (d->ActiveInHierarchy()) open.push_back(d->name);
    return open;
  }

  TempAssets assets;
  RecordingStore store;
  RecordingHost host;
  LogCapture log;
  std::unique_ptr<Engine> engine;
  GarageController* garage = nullptr;
  DialogController* dialogs = nullptr;
  NavigationController* navigation = nullptr;
  BuyVehicleController* buy = nullptr;
};

}  // namespace hw::test
