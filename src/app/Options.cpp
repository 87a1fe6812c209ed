#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace hw {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Haulway: drive the truck from the garage along the checkpoints to the finish."};
  app.add_flag("--headless", o.headless, "Run without a window, on a simulated clock (1/60 s per frame)");
  app.add_option("--profile", o.profilePath, "Profile database file (default: $XDG_DATA_HOME/haulway/profile.db)");
  app.add_option("--scene", o.scene, "Scene to start in instead of the loading scene");
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file");
  app.add_flag("--autopilot", o.autopilot, "Let the autopilot drive the player vehicle");
  app.add_option("--script", o.script, "Run an automation script (line protocol; - reads standard input)");
  app.add_option("--host-log", o.hostLog, "Write one line per host operation the game sends to this file");
  app.add_option("--assets", o.assets, "Assets folder (default: found next to the program or its sources)");
  app.add_flag("--fullscreen", o.fullscreen, "Open the window fullscreen");
  app.add_option("--promo-url", o.promoUrl,
                 "Base address of the cross-promotion server, ending with / (default: none, no icon is shown)");
  app.add_option("--soak", o.soakRuns,
                 "Headless: let the autopilot play this many levels in a row, every level and truck in turn, "
                 "printing the resident memory every 100 runs")
      ->check(CLI::PositiveNumber);
  app.add_option("--soak-seconds", o.soakSeconds, "Simulated seconds a soak run may take (default 90)")
      ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace hw
