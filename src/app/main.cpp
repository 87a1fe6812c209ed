// haulway: the composition root. Picks the backends, loads the first scene and runs the frames.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/AutomationDriver.h"
#include "app/ComponentRegistry.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace fs = std::filesystem;

namespace {

// The assets folder: the option, else next to the binary (installed), else the source tree.
std::string FindAssets(const std::string& option, const char* argv0) {
  if (!option.empty()) return option;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0);
  for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets" / "scenes")) return (dir / "assets").string();
  }
  return "assets";
}

constexpr const char* kFirstScene = "Loading";

}  // namespace

int main(int argc, char** argv) {
  hw::Options options;
  if (auto code = hw::ParseOptions(argc, argv, options)) return *code;

  hw::RegisterAllComponents(hw::TypeRegistry::Global());

  hw::EngineConfig config;
  config.assetsRoot = FindAssets(options.assets, argv[0]);
  hw::Engine engine(config);

  std::string scene = options.scene.empty() ? kFirstScene : options.scene;
  std::string error;
  if (!engine.LoadSceneNow(scene, &error)) {
    std::fprintf(stderr, "haulway: cannot start: %s\n", error.c_str());
    return 1;
  }
  if (!options.headless) {
    hw::Debug::LogWarning("no window backend in this build yet; running headless");
  }
  if (!options.script.empty()) {
    hw::AutomationDriver driver(engine, {[&](int n) { engine.RunFrames(n); }, [&](double s) { engine.RunFor(s); }});
    int errors = 0;
    if (options.script == "-") {
      errors = driver.Run(std::cin, std::cout);
    } else {
      std::ifstream in(options.script);
      if (!in) {
        std::fprintf(stderr, "haulway: cannot read script %s\n", options.script.c_str());
        return 1;
      }
      errors = driver.Run(in, std::cout);
    }
    return errors == 0 ? 0 : 2;
  }
  return hw::RunHeadless(engine, options);
}
