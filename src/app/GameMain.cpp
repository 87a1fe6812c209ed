// The game's composition root: picks the backends, loads the first scene and runs the frames. The
// desktop program and the phone's SDL_main (SdlMain.cpp) both come here with the parsed options.
//
// Backends: without --headless, an SDL window with OpenGL, the steady clock and the window's
// input; if no window can be opened (no display, or only SDL's offscreen or dummy driver) the
// game says so and exits with status 1, never running unseen. With --headless, the
// simulated clock (1/60 s per frame), injected input and the null renderer, except that
// --screenshot asks for an offscreen OpenGL picture (surfaceless EGL) so there is something to write.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameMain.h"

#include "app/AppServices.h"
#include "app/AutopilotSystem.h"
#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "app/GameAssets.h"
#include "app/HeadlessRunner.h"
#include "app/ProfileHome.h"
#include "app/ReplayRunner.h"
#include "app/ScriptRenderBackend.h"
#include "app/ScriptRunner.h"
#include "app/SoakRunner.h"
#include "app/WindowFile.h"
#include "app/WindowedRunner.h"
#include "frontend/HouseIconLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SafeArea.h"
#include "platform/core/LogFile.h"
#include "platform/core/SteadyClock.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/SdlAppEvents.h"
#include "platform/device/SystemLog.h"
#include "platform/render/PadReader.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowInput.h"
#include "platform/store/ProfileStoreError.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr const char* kFirstScene = "Loading";

}  // namespace

int hw::RunGame(const hw::Options& options) {
  hw::UseSystemLog();
  hw::LogFile logFile;
  if (!options.logFile.empty()) {
    std::string logError;
    if (!logFile.Open(options.logFile, logError)) {
      std::fprintf(stderr, "haulway: %s\n", logError.c_str());
      return 1;
    }
  }
  hw::RegisterAllComponents(hw::TypeRegistry::Global());
  std::string assetsError;
  std::unique_ptr<hw::AssetFiles> assets = hw::OpenGameAssets(options.assets, assetsError);
  if (!assets) {
    std::fprintf(stderr, "haulway: cannot start: %s\n", assetsError.c_str());
    return 1;
  }

  std::string profileError;
  hw::Options withProfile = options;
  withProfile.profilePath = hw::ProfileFileForRun(options.profilePath, profileError).string();
  if (withProfile.profilePath.empty()) {
    std::fprintf(stderr, "haulway: cannot open the profile: %s\n", profileError.c_str());
    return 1;
  }

  std::unique_ptr<hw::RenderBackend> renderBackend;
  std::unique_ptr<hw::InputSource> windowInput;
  std::unique_ptr<hw::PadReader> pads;
  std::string error;
  bool windowed = !options.headless;
  // A run given its window on the command line keeps it to itself, and so does a phone's.
  const bool keepsWindow = windowed && options.rememberWindow && !options.sizeGiven && !options.phone;
  const std::filesystem::path windowFile = hw::WindowFileFor(withProfile.profilePath);
  if (windowed) {
    hw::WindowOptions w;
    w.fullscreen = options.fullscreen;
    w.width = options.width;
    w.height = options.height;
    w.gles = options.gles;
    if (keepsWindow) {
      std::string warning;
      if (auto kept = hw::ReadWindowFile(windowFile, warning)) {
        w.width = kept->width;
        w.height = kept->height;
        w.fullscreen = kept->fullscreen;
        w.placed = true;
        w.x = kept->x;
        w.y = kept->y;
      } else if (!warning.empty()) {
        hw::Debug::LogWarning(warning);
      }
    }
    if (options.phone) {
      w.pictureWidth = options.width;
      w.pictureHeight = options.height;
    }
    renderBackend = hw::OpenWindowBackend(w, &error);
    if (!renderBackend) {
      std::fprintf(stderr, "haulway: no display: run with --headless for a run without a window (%s)\n", error.c_str());
      return 1;
    }
    pads = std::make_unique<hw::PadReader>(/*pumpsEvents=*/false);
    windowInput = hw::CreateWindowInput(pads.get());
  }
  bool headlessScript = !windowed && !options.script.empty() && options.screenshot.empty();
  if (headlessScript) {
    // Scripts draw for real only on the frames they capture.
    renderBackend = std::make_unique<hw::ScriptRenderBackend>(options.width, options.height, options.gles);
  } else if (!windowed && !options.screenshot.empty()) {
    renderBackend = hw::OpenOffscreenBackend(options.width, options.height, &error, options.gles);
    if (!renderBackend) hw::Debug::LogWarning("no offscreen OpenGL (" + error + "); screenshots need a window");
  }

  hw::SteadyClock realClock;
  hw::SimulatedClock replayClock;  // a replay puts its recorded frames on the clock, in a window too
  hw::EngineConfig config;
  config.assets = assets.get();
  if (windowed) {
    if (options.replay.empty()) config.clock = &realClock;
    else config.clock = &replayClock;
    config.input = windowInput.get();
  }
  hw::Engine engine(config);
  engine.input().SetPadSource(pads.get());
  hw::HouseIconLoader::SetServerBaseAddress(engine, options.promoUrl);
  engine.SetPhoneInput(options.phone);
  const std::array<int, 4> cutout = hw::SafeAreaFor(options);
  hw::SetSafeAreaInsets({cutout[0], cutout[1], cutout[2], cutout[3]});
  // The phone's background and the window's focus reach the engine while the call that reports
  // them still runs (see SdlAppEvents.h).
  std::unique_ptr<hw::SdlAppEvents> appEvents;
  if (windowed) appEvents = std::make_unique<hw::SdlAppEvents>(engine);
  // The sound device opens after the first frame is on screen (see below): until then, silence.
  hw::EngineSystems systems(engine, std::move(renderBackend), nullptr);
  hw::Renderer& renderer = systems.renderer;
  if (options.dpi > 0) engine.services().Get<hw::RenderWorld>().dotsPerInch = static_cast<float>(options.dpi);
  if (!options.replay.empty()) return hw::RunReplay(engine, windowed ? replayClock : *engine.simulatedClock(), options, windowed);
  std::unique_ptr<hw::AutopilotSystem> autopilot;
  if (options.autopilot && options.soakRuns == 0)
    autopilot = std::make_unique<hw::AutopilotSystem>(engine, hw::AutopilotSystem::Settings{.playsMenus = true});

  std::unique_ptr<hw::AppServices> services;
  try {
    services = std::make_unique<hw::AppServices>(engine, withProfile);
  } catch (const hw::ProfileStoreError& e) {
    std::fprintf(stderr, "haulway: cannot open the profile: %s\n", e.what());
    return 1;
  }

  // A run asked to record what it sends the host must be able to.
  if (std::string recordsError = services->RecordsError(); !recordsError.empty()) {
    std::fprintf(stderr, "haulway: %s\n", recordsError.c_str());
    return 1;
  }
  // The run's result, failed when one of its records went missing on the way.
  auto finish = [&services](int rc) {
    std::string recordsError = services->RecordsError();
    if (recordsError.empty()) return rc;
    std::fprintf(stderr, "haulway: %s\n", recordsError.c_str());
    return rc == 0 ? 1 : rc;
  };

  std::string scene = options.scene.empty() ? kFirstScene : options.scene;
  if (!engine.LoadSceneNow(scene, &error)) {
    std::fprintf(stderr, "haulway: cannot start: %s\n", error.c_str());
    return 1;
  }
  if (options.soakRuns > 0) {
    if (windowed) {
      std::fprintf(stderr, "haulway: --soak runs on the simulated clock: add --headless\n");
      return 1;
    }
    return finish(hw::RunSoak(engine, {.runs = options.soakRuns, .runSeconds = options.soakSeconds}));
  }
  if (!options.script.empty()) {
    if (windowed) hw::Debug::LogWarning("scripts drive the simulated clock: run them with --headless");
    else return finish(hw::RunScript(engine, *services, systems.ui, renderer, autopilot, options));
  }
  // Opening the sound device takes a tenth of a second or more (longer where there is none and the
  // dummy driver stands in); done after the first frame, it falls in the loading scene's wait.
  auto openSound = [&systems] {
    std::string soundError;
    auto mixer = hw::OpenMixerBackend(&soundError);
    if (!mixer) hw::Debug::LogWarning(soundError + "; playing without sound");
    systems.audio.ReplaceBackend(std::move(mixer));
  };
  if (!windowed) return finish(hw::RunHeadless(engine, renderer, options));
  int rc = hw::RunWindowed(engine, renderer, options, openSound);
  if (keepsWindow)
    if (auto place = renderer.backend().windowPlace()) {
      std::string windowError;
      if (!hw::WriteWindowFile(windowFile, *place, windowError))
        hw::Debug::LogWarning(windowError + "; the window's place is not kept");
    }
  return finish(rc);
}
