// The app's life through the engine: who answers an app event, in what order, when (at once on
// the game's thread, at the next input phase from another), and which repeats are dropped.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CoreTestTypes.h"

using namespace hw;
using namespace hw::test;

namespace {

using Lines = std::vector<std::string>;

class Listener : public Component {
 public:
  void OnAppEvent(AppEvent event) override { Trace().push_back("component: " + std::string(AppEventName(event))); }
  void Update() override { Trace().push_back("update"); }
};

class ListeningSystem final : public EngineSystem {
 public:
  explicit ListeningSystem(Engine& e) : engine_(e) { engine_.AddSystem(this); }
  ~ListeningSystem() override { engine_.RemoveSystem(this); }
  void OnAppEvent(AppEvent event) override { Trace().push_back("system: " + std::string(AppEventName(event))); }

 private:
  Engine& engine_;
};

Lines Take() {
  Lines l = Trace();
  Trace().clear();
  return l;
}

struct AppEventRun {
  Engine engine;
  ListeningSystem system{engine};
  Listener* started = nullptr;

  AppEventRun() {
    Trace().clear();
    started = engine.CreateObject("Started")->AddComponent<Listener>();
    engine.CreateObject("Disabled")->AddComponent<Listener>()->SetEnabled(false);
    engine.RunFrames(1);
    engine.CreateObject("NotStartedYet")->AddComponent<Listener>();
    Take();
  }
};

}  // namespace

// Each sequence of events, raised on the game's thread, and what answered before each call returned.
TEST(AppEvents, OnTheGameThreadStartedComponentsThenSystemsAnswerAtOnceAndRepeatsAreDropped) {
  struct Case {
    std::vector<AppEvent> events;
    Lines answers;
  };
  const std::vector<Case> cases = {
      {{AppEvent::Background}, {"component: background", "system: background"}},
      {{AppEvent::Background, AppEvent::Background, AppEvent::Foreground, AppEvent::Foreground},
       {"component: background", "system: background", "component: foreground", "system: foreground"}},
      {{AppEvent::Foreground, AppEvent::FocusGained}, {}},  // already on screen with the focus
      {{AppEvent::FocusLost, AppEvent::FocusLost, AppEvent::FocusGained},
       {"component: focus lost", "system: focus lost", "component: focus gained", "system: focus gained"}},
      {{AppEvent::LowMemory, AppEvent::LowMemory, AppEvent::Terminating},
       {"component: low memory", "system: low memory", "component: low memory", "system: low memory",
        "component: terminating", "system: terminating"}},
  };
  for (const Case& c : cases) {
    AppEventRun run;
    Lines answered;
    for (AppEvent e : c.events) {
      run.engine.RaiseAppEvent(e);
      for (const std::string& line : Take()) answered.push_back(line);
    }
    EXPECT_EQ(answered, c.answers) << "after " << c.events.size() << " events";
  }
}

TEST(AppEvents, TheStateFollowsTheEvents) {
  AppEventRun run;
  EXPECT_FALSE(run.engine.inBackground());
  EXPECT_TRUE(run.engine.hasFocus());
  run.engine.RaiseAppEvent(AppEvent::Background);
  run.engine.RaiseAppEvent(AppEvent::FocusLost);
  EXPECT_TRUE(run.engine.inBackground());
  EXPECT_FALSE(run.engine.hasFocus());
  run.engine.RaiseAppEvent(AppEvent::Foreground);
  EXPECT_FALSE(run.engine.inBackground());
  EXPECT_FALSE(run.engine.hasFocus());
}

// From another thread (a phone's UI thread) nothing runs on the sender's thread; the event is
// answered at the start of the next frame, before its Update.
TEST(AppEvents, FromAnotherThreadTheyAreAnsweredInTheNextInputPhase) {
  AppEventRun run;
  std::thread sender([&run] {
    run.engine.RaiseAppEvent(AppEvent::LowMemory);
    run.engine.RaiseAppEvent(AppEvent::Background);
  });
  sender.join();
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(run.engine.inBackground());
  run.engine.RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"component: low memory", "system: low memory", "component: background",
                           "system: background", "update", "update"}));
  EXPECT_TRUE(run.engine.inBackground());
}
