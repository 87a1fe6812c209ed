// The app leaving the screen or losing the focus, in a level and in the garage, told the way the
// window tells it (SDL's events through the event watch, on the game's thread or another one) and
// the way a script does: the level pauses as its pause button would and stays paused on return,
// and in every scene the profile's main file alone holds every save before the event's call
// returns, so a phone that kills the backgrounded app loses nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SceneHarness.h"
#include "app/AppEventCommands.h"
#include "app/AutomationDriver.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/SdlAppEvents.h"
#include "platform/render/Mesh.h"
#include "platform/store/ProfileCheckpointSystem.h"
#include "platform/store/RawSqlite.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/store/TempDir.h"

using namespace hw;
using namespace hw::test;

namespace {

enum class Via { SdlOnGameThread, SdlOnAnotherThread, Driver };

// The shipped game over a profile file, with the checkpoints, the event watch and the driver's
// commands the game has.
struct LifecycleRun {
  TempDir dir;
  std::filesystem::path file = dir / "profile.db";
  SqliteProfileStore store{file};
  Engine engine{ShippedAssets()};
  ProfileStore& useStore = UseProfileStore(engine, store);
  EngineSystems systems{engine};
  ProfileCheckpointSystem checkpoints{engine, store};
  SdlAppEvents watch{engine};
  AutomationDriver driver{engine, {[this](int n) { engine.RunFrames(n); }, [this](double s) { engine.RunFor(s); }}};

  explicit LifecycleRun(const std::string& scene) {
    engine.AddSystem(&checkpoints);
    AddAppEventCommands(driver, engine);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    store.SetInt("firstrun", 1);  // no tutorial box over the level
    store.SetInt("selected_level", 1);
    std::string error;
    if (!engine.LoadSceneNow(scene, &error)) throw std::runtime_error(error);
    engine.RunFrames(2);
  }
  ~LifecycleRun() {
    engine.RemoveSystem(&checkpoints);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // The save as a copy of the main file alone shows it: what is left after a kill that takes the
  // journal with it.
  std::vector<std::string> CoinsInMainFileAlone() {
    TempDir copy;
    std::filesystem::copy_file(file, copy / "profile.db");
    return RawQuery(copy / "profile.db", "SELECT value FROM profile WHERE key = 'coins'");
  }

  static SDL_Event SdlEvent(Uint32 type, Uint8 windowEvent) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    return e;
  }
  void Raise(Via via, const SDL_Event& sdl, const std::string& line) {
    switch (via) {
      case Via::SdlOnGameThread: {
        SDL_Event e = sdl;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        break;
      }
      case Via::SdlOnAnotherThread: {
        std::thread sender([sdl] {
          SDL_Event e = sdl;
          SDL_PushEvent(&e);
        });
        sender.join();
        break;
      }
      case Via::Driver: ASSERT_EQ(driver.RunLine(line), "ok"); break;
    }
  }
  bool PauseDialogShows() {
    GameObject* dialog = engine.Find("HUD/PauseDialog");
    return dialog && dialog->ActiveInHierarchy();
  }
};

struct Case {
  const char* scene;
  Via via;
  bool focus;  // the window's focus rather than the phone's background
};

std::string Name(const Case& c) {
  static const char* const kVia[] = {"sdl on the game thread", "sdl on another thread", "driver"};
  return std::string(c.scene) + ", " + (c.focus ? "focus" : "background") + ", " + kVia[static_cast<int>(c.via)];
}

}  // namespace

TEST(AppLifecycle, LeavingPausesTheLevelAndTheMainFileHoldsTheSave) {
  const std::vector<Case> cases = {
      {"Scene", Via::SdlOnGameThread, false}, {"Scene", Via::SdlOnAnotherThread, false},
      {"Scene", Via::Driver, false},          {"Scene", Via::SdlOnGameThread, true},
      {"Scene", Via::Driver, true},           {"Garage", Via::SdlOnGameThread, false},
      {"Garage", Via::SdlOnAnotherThread, false}, {"Garage", Via::Driver, false},
      {"Garage", Via::SdlOnGameThread, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c));
    LifecycleRun run(c.scene);
    const bool level = std::string(c.scene) == "Scene";
    ASSERT_EQ(run.engine.Find("HUD/PauseDialog") != nullptr, level);
    ASSERT_FALSE(run.PauseDialogShows());
    ASSERT_TRUE(run.store.SetInt("coins", 4321));
    ASSERT_EQ(run.CoinsInMainFileAlone(), std::vector<std::string>{}) << "the save is still in the journal only";

    run.Raise(c.via,
              c.focus ? LifecycleRun::SdlEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST)
                      : LifecycleRun::SdlEvent(SDL_APP_WILLENTERBACKGROUND, 0),
              c.focus ? "focus lost" : "background");
    if (c.via == Via::SdlOnAnotherThread) {
      EXPECT_EQ(run.CoinsInMainFileAlone(), std::vector<std::string>{}) << "answered on the game's thread, not the sender's";
      EXPECT_FALSE(run.PauseDialogShows());
      run.engine.RunFrames(1);
    }
    EXPECT_EQ(run.CoinsInMainFileAlone(), std::vector<std::string>{"4321"});
    EXPECT_EQ(run.PauseDialogShows(), level);
    EXPECT_FLOAT_EQ(run.engine.time().timeScale(), level ? 0.01f : 1.f);
    EXPECT_EQ(AudioListener::pause(run.engine), level);

    // Back again: nothing resumes by itself.
    run.Raise(c.via,
              c.focus ? LifecycleRun::SdlEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED)
                      : LifecycleRun::SdlEvent(SDL_APP_DIDENTERFOREGROUND, 0),
              c.focus ? "focus gained" : "foreground");
    run.engine.RunFrames(60);
    EXPECT_EQ(run.PauseDialogShows(), level);
    EXPECT_FLOAT_EQ(run.engine.time().timeScale(), level ? 0.01f : 1.f);
    EXPECT_EQ(AudioListener::pause(run.engine), level);
  }
}

// Android sends the two background events back to back, and the focus goes too: the level pauses
// once, and the resume button still brings it back.
TEST(AppLifecycle, RepeatedLeavingPausesOnceAndTheResumeButtonStillResumes) {
  LifecycleRun run("Scene");
  for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
    SDL_Event e = LifecycleRun::SdlEvent(type, 0);
    SDL_PushEvent(&e);
  }
  SDL_Event focus = LifecycleRun::SdlEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_PushEvent(&focus);
  EXPECT_TRUE(run.engine.inBackground());
  EXPECT_FALSE(run.engine.hasFocus());
  EXPECT_TRUE(run.PauseDialogShows());
  EXPECT_EQ(run.driver.RunLine("focus sideways"), "error: usage: focus lost|gained");
  ASSERT_EQ(run.driver.RunLine("foreground"), "ok");
  ASSERT_EQ(run.driver.RunLine("focus gained"), "ok");
  ASSERT_TRUE(run.engine.DeliverMessage("HUD", "ResumeClick", Arg::None()));
  run.engine.RunFrames(1);
  EXPECT_FALSE(run.PauseDialogShows());
  EXPECT_FLOAT_EQ(run.engine.time().timeScale(), 1.f);
  EXPECT_FALSE(AudioListener::pause(run.engine));
}

// Short of memory or ending, the meshes and clips that nothing holds are let go; what a renderer or
// a source still holds stays, and leaving the screen alone trims nothing.
TEST(AppLifecycle, LowMemoryAndTerminatingLetGoOfWhatNothingHolds) {
  struct Case {
    AppEvent event;
    bool trims;
  };
  for (const Case c : {Case{AppEvent::LowMemory, true}, Case{AppEvent::Terminating, true},
                       Case{AppEvent::Background, false}}) {
    SCOPED_TRACE(std::string(AppEventName(c.event)));
    SceneHarness game;
    MeshPtr heldMesh = GetMesh("box", game.engine.assets());
    AudioClipPtr heldClip = AudioClip::Get("synth:beep", game.engine.assets());
    std::weak_ptr<const MeshData> looseMesh = GetMesh("arch", game.engine.assets());
    std::weak_ptr<const AudioClip> looseClip = AudioClip::Get("synth:click", game.engine.assets());
    ASSERT_FALSE(looseMesh.expired());
    ASSERT_FALSE(looseClip.expired());
    game.engine.RaiseAppEvent(c.event);
    EXPECT_EQ(looseMesh.expired(), c.trims);
    EXPECT_EQ(looseClip.expired(), c.trims);
    EXPECT_EQ(GetMesh("box", game.engine.assets()), heldMesh);
    EXPECT_EQ(AudioClip::Get("synth:beep", game.engine.assets()), heldClip);
    EXPECT_NE(GetMesh("arch", game.engine.assets()), nullptr) << "made again when asked for";
  }
}
