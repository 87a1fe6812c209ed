#include "app/Options.h"

#include <charconv>

#include <CLI/CLI.hpp>

namespace hw {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](const char* b, const char* e, int& out) {
    auto [p, ec] = std::from_chars(b, e, out);
    return b != e && ec == std::errc() && p == e && out >= 16 && out <= 8192;
  };
  int w = 0, h = 0;
  const char* s = text.data();
  if (!whole(s, s + x, w) || !whole(s + x + 1, s + text.size(), h)) return false;
  width = w;
  height = h;
  return true;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Haulway: drive the truck from the garage along the checkpoints to the finish."};
  app.add_flag("--headless", o.headless, "Run without a window, on a simulated clock (1/60 s per frame)");
  app.add_option("--profile", o.profilePath, "Profile database file (default: $XDG_DATA_HOME/haulway/profile.db)");
  app.add_option("--scene", o.scene, "Scene to start in instead of the loading scene");
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file");
  app.add_flag("--autopilot", o.autopilot, "Demo: the autopilot presses Play through the menus and drives level after level");
  app.add_option("--script", o.script, "Run an automation script (line protocol; - reads standard input)");
  app.add_option("--host-log", o.hostLog, "Write one line per host operation the game sends to this file");
  app.add_option("--assets", o.assets, "Assets folder (default: found next to the program or its sources)");
  app.add_flag("--fullscreen", o.fullscreen, "Open the window fullscreen");
  app.add_option_function<std::string>(
      "--size",
      [&o](const std::string& text) {
        if (!ParseWindowSize(text, o.width, o.height))
          throw CLI::ValidationError("--size", "'" + text + "' is not WxH (for example 1024x768)");
      },
      "Window and screenshot size in pixels, WxH (default 1280x720)");
  app.add_option("--promo-url", o.promoUrl,
                 "Base address of the cross-promotion server, ending with / (default: none, no icon is shown)");
  app.add_option("--soak", o.soakRuns,
                 "Headless: let the autopilot play this many levels in a row, every level and truck in turn, "
                 "printing the resident memory every 100 runs")
      ->check(CLI::PositiveNumber);
  app.add_option("--soak-seconds", o.soakSeconds, "Simulated seconds a soak run may take (default 150)")
      ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace hw
