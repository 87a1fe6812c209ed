// The game's composition root: picks the backends, loads the first scene and runs the frames. The
// desktop program and the phone's SDL_main (SdlMain.cpp) both come here with the parsed options.
//
// Backends: without --headless, an SDL window with OpenGL, the steady clock and the window's
// input; if no window can be opened the game says so and runs headless. With --headless, the
// simulated clock (1/60 s per frame), injected input and the null renderer, except that
// --screenshot asks for an offscreen OpenGL picture (surfaceless EGL) so there is something to write.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameMain.h"

#include "app/AppServices.h"
#include "app/AutopilotSystem.h"
#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRenderBackend.h"
#include "app/ScriptRunner.h"
#include "app/SoakRunner.h"
#include "app/WindowedRunner.h"
#include "frontend/HouseIconLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowInput.h"
#include "platform/store/ProfileStoreError.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

bool HasScenes(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "scenes", ec);
}

// The assets folder: the option; else the installed tree's share/haulway beside the program's
// bin/; else the source tree the program was built from; else an assets folder next to the
// program or above it (a copied build).
std::string FindAssets(const std::string& option, const char* argv0) {
  if (!option.empty()) return option;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0);
  if (fs::path installed = exe.parent_path().parent_path() / "share" / "haulway"; HasScenes(installed))
    return installed.string();
#ifdef HAULWAY_SOURCE_ASSETS
  if (HasScenes(HAULWAY_SOURCE_ASSETS)) return HAULWAY_SOURCE_ASSETS;
#endif
  for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (HasScenes(dir / "assets")) return (dir / "assets").string();
  }
  return "assets";
}

constexpr const char* kFirstScene = "Loading";

}  // namespace

int hw::RunGame(const hw::Options& options, const char* argv0) {
  hw::RegisterAllComponents(hw::TypeRegistry::Global());
  hw::HouseIconLoader::SetServerBaseAddress(options.promoUrl);

  std::unique_ptr<hw::RenderBackend> renderBackend;
  std::unique_ptr<hw::InputSource> windowInput;
  std::string error;
  bool windowed = !options.headless;
  if (windowed) {
    hw::WindowOptions w;
    w.fullscreen = options.fullscreen;
    w.width = options.width;
    w.height = options.height;
    w.gles = options.gles;
    renderBackend = hw::OpenWindowBackend(w, &error);
    if (renderBackend) {
      windowInput = hw::CreateWindowInput();
    } else {
      hw::Debug::LogWarning("no window (" + error + "); running headless");
      windowed = false;
    }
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
  hw::EngineConfig config;
  config.assetsRoot = FindAssets(options.assets, argv0);
  if (windowed) {
    config.clock = &realClock;
    config.input = windowInput.get();
  }
  hw::Engine engine(config);
  // The sound device opens after the first frame is on screen (see below): until then, silence.
  hw::EngineSystems systems(engine, std::move(renderBackend), nullptr);
  hw::Renderer& renderer = systems.renderer;
  std::unique_ptr<hw::AutopilotSystem> autopilot;
  if (options.autopilot && options.soakRuns == 0)
    autopilot = std::make_unique<hw::AutopilotSystem>(engine, hw::AutopilotSystem::Settings{.playsMenus = true});

  std::unique_ptr<hw::AppServices> services;
  try {
    services = std::make_unique<hw::AppServices>(engine, options);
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
    else return finish(hw::RunScript(engine, *services, systems.ui, renderer, autopilot, options.script));
  }
  // Opening the sound device takes a tenth of a second or more (longer where there is none and the
  // dummy driver stands in); done after the first frame, it falls in the loading scene's wait.
  auto openSound = [&systems] {
    std::string soundError;
    auto mixer = hw::OpenMixerBackend(&soundError);
    if (!mixer) hw::Debug::LogWarning(soundError + "; playing without sound");
    systems.audio.ReplaceBackend(std::move(mixer));
  };
  int rc = windowed ? hw::RunWindowed(engine, renderer, options, openSound) : hw::RunHeadless(engine, renderer, options);
  return finish(rc);
}
