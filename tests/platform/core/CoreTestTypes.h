/*
 * Gives the core tests components whose hooks leave readable lines, so a test can compare the
 * exact order of calls with a list. Recorder and Unique append "label.Hook" strings to one
 * process-wide trace, while Kitchen keeps its own list of operation calls. The types become
 * loadable from scene files through RegisterTestTypes, which has to run before a scene names them.
 * CoreFixture does that and empties the trace, because lines from an earlier test would otherwise
 * show up in the next one.
 */
#pragma once
// Components used by the core tests: they record every hook they receive into one shared trace.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RegisteredInstance.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

namespace hw::test {

// The static inside an inline function is one object for the whole program, so components and
// tests in different source files share it. It is returned by reference so that callers can clear
// it.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

class Recorder : public Component {
 public:
  std::string label;
  // Empty unless a test sets them, and not described as fields, so a scene file can set only the
  // label.
  std::function<void(Recorder&)> onAwake, onStart, onUpdate;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  static void Describe(TypeBuilder& t) { t.Field("label", &Recorder::label); }

 private:
  // The line is recorded before the callback runs. Hooks set off by the callback therefore follow
  // it in the trace, and a callback that throws still leaves its line. The label is read at the
  // call: an Awake that runs before the label is set is recorded as ".Awake".
  void Note(const char* hook, const std::function<void(Recorder&)>& then = {}) {
    Trace().push_back(label + "." + hook);
    if (then) then(*this);
  }
};

// Runs late: a type with a higher execution order.
class LateRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = 100;
};

// Runs early.
class EarlyRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = -100;
};

class Unique : public Component, public RegisteredInstance<Unique> {
 public:
  std::string label;
  // Only the first live instance in an engine registers; a later one gets false and notes itself
  // as a duplicate. Nothing here destroys it.
  void Awake() override {
    if (!RegisterInstance()) {
      Trace().push_back(label + ".Duplicate");
      return;
    }
    Trace().push_back(label + ".Registered");
  }
  void OnEnable() override { Trace().push_back(label + ".OnEnable"); }
  void Start() override { Trace().push_back(label + ".Start"); }
  void OnDestroy() override { Trace().push_back(label + ".OnDestroy"); }
  static void Describe(TypeBuilder& t) { t.Field("label", &Unique::label); }
};

// A component with one field of every kind the loader supports and a few operations.
class Kitchen : public Component {
 public:
  int count = 0;
  float speed = 0.f;
  double precise = 0.0;
  bool flag = false;
  std::string text;
  Vec3 offset{0.f};
  Vec4 colour{1.f};
  Ref<GameObject> target;
  Ref<Transform> marker;
  Ref<Recorder> recorder;
  std::vector<Ref<GameObject>> items;
  std::vector<float> steps;
  Event onPress;

  // Holds the operations in call order with their arguments, such as "Add:3" after Add(3). It is
  // not described as a field, so scene data cannot fill it.
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Say(const std::string& s) { calls.push_back("Say:" + s); }
  void Add(int n) { calls.push_back("Add:" + std::to_string(n)); }
  // A null object is a valid argument and is recorded as "Take:null".
  void Take(GameObject* o) { calls.push_back(std::string("Take:") + (o ? o->name : "null")); }

  static void Describe(TypeBuilder& t) {
    t.Field("count", &Kitchen::count)
        .Field("speed", &Kitchen::speed)
        .Field("precise", &Kitchen::precise)
        .Field("flag", &Kitchen::flag)
        .Field("text", &Kitchen::text)
        .Field("offset", &Kitchen::offset)
        .Field("colour", &Kitchen::colour)
        .Field("target", &Kitchen::target)
        .Field("marker", &Kitchen::marker)
        .Field("recorder", &Kitchen::recorder)
        .Field("items", &Kitchen::items)
        .Field("steps", &Kitchen::steps)
        .Field("onPress", &Kitchen::onPress)
        .Op("Ping", &Kitchen::Ping)
        .Op("Say", &Kitchen::Say)
        .Op("Add", &Kitchen::Add)
        .Op("Take", &Kitchen::Take);
  }
};

// The names are what scene files write as "type". Fixtures call this for each test, so the same
// names are registered repeatedly in one process.
inline void RegisterTestTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<Recorder>("Recorder");
  r.Register<LateRecorder>("LateRecorder");
  r.Register<EarlyRecorder>("EarlyRecorder");
  r.Register<Unique>("Unique");
  r.Register<Kitchen>("Kitchen");
}

// A fresh engine with the test types registered and the trace cleared.
struct CoreFixture {
  CoreFixture() {
    RegisterTestTypes();
    Trace().clear();
  }
  // Built without an assets config; tests that load scene files make a second engine from
  // TempAssets.
  Engine engine;

  // The label is set after the component is added, so an Awake that must see it needs an object
  // that is still inactive.
  Recorder* AddRecorder(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
};

}  // namespace hw::test
