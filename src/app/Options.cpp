/*
 * Turns the command line into an Options and prints the help and the version. ParseOptions builds
 * a table of rows whose setters write straight into the caller's Options; the same table serves
 * the lookup of each argument and the help text, so a row added there is both parsed and listed. A
 * setter answers an error message, and the first one that is not empty ends the parse, with the
 * options before it already stored. What depends on two options at once is settled after the loop,
 * so their order on the command line does not matter.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#ifndef HAULWAY_VERSION
#define HAULWAY_VERSION "unknown"
#endif

namespace hw {

const char* const kVersion = HAULWAY_VERSION;

// Writes both sizes only when both halves are good, so a refused text leaves the caller's values
// alone. For "1024x768" the x is at index 4, and the halves are the characters before and after
// it; a second x, as in "10x20x30", stays in the second half and is refused there.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](const char* b, const char* e, int& out) {
    auto [p, ec] = std::from_chars(b, e, out);
    // The parse must end exactly at the half's end, which refuses trailing characters such as
    // "768px"; the range also refuses negative numbers, which from_chars itself accepts.
    return b != e && ec == std::errc() && p == e && out >= 16 && out <= 8192;
  };
  int w = 0, h = 0;
  const char* s = text.data();
  if (!whole(s, s + x, w) || !whole(s + x + 1, s + text.size(), h)) return false;
  width = w;
  height = h;
  return true;
}

// Fills a local array first, so `out` changes only when the whole text is good.
bool ParseSafeArea(const std::string& text, std::array<int, 4>& out) {
  std::array<int, 4> v{};
  const char* p = text.data();
  const char* end = p + text.size();
  for (size_t i = 0; i < v.size(); ++i) {
    auto [next, ec] = std::from_chars(p, end, v[i]);
    if (ec != std::errc() || next == p || v[i] < 0 || v[i] > 4096) return false;
    p = next;
    // A comma must follow each of the first three numbers but not the fourth: "96,0,0" fails here
    // for want of a comma, and "96,0,0,0," fails at the end check below.
    if (i + 1 < v.size()) {
      if (p == end || *p != ',') return false;
      ++p;
    }
  }
  if (p != end) return false;
  out = v;
  return true;
}

std::array<int, 4> SafeAreaFor(const Options& o) {
  // Tests whether a value was given, not what it is, so an explicit 0,0,0,0 removes the cut-out
  // even in phone mode.
  if (o.safeArea) return *o.safeArea;
  return o.phone ? kPhoneSafeArea : std::array<int, 4>{0, 0, 0, 0};
}

namespace {

// One option of the table below. `value` names the option's argument in the help text; a flag has
// none. `set` takes the argument and answers an error message, or nothing when it was taken.
struct OptionRow {
  const char* name;
  // Null is what marks a flag: the parser then takes no argument, and the help prints the name
  // alone.
  const char* value;
  const char* help;
  std::function<std::string(const std::string&)> set;
};

// The setters made here and below keep a reference to their target, so they must not outlive the
// Options they fill.
std::function<std::string(const std::string&)> Flag(bool& target) {
  return [&target](const std::string&) {
    target = true;
    return std::string();
  };
}

std::function<std::string(const std::string&)> Text(std::string& target) {
  return [&target](const std::string& v) {
    target = v;
    return std::string();
  };
}

// A whole number of at least `least`.
std::function<std::string(const std::string&)> Whole(int& target, int least) {
  return [&target, least](const std::string& v) {
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // "12abc" stops the parse at the a, and a number too large for int comes back as an error
    // code; in both cases the target keeps its old value.
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < least)
      return "'" + v + "' is not a whole number of " + std::to_string(least) + " or more";
    target = n;
    return std::string();
  };
}

std::function<std::string(const std::string&)> Positive(double& target) {
  return [&target](const std::string& v) {
    double d = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // Written as !(d > 0) so that a NaN, which from_chars can read and which compares false with
    // everything, is refused too.
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || !(d > 0))
      return "'" + v + "' is not a number above 0";
    target = d;
    return std::string();
  };
}

void PrintHelp(const std::vector<OptionRow>& table) {
  std::printf("Haulway: drive the truck from the garage along the checkpoints to the finish.\n\n");
  std::printf("Usage: haulway [options]\n\nOptions:\n");
  std::printf("  %-24s %s\n", "-h, --help", "Print this help and exit");
  std::printf("  %-24s %s\n", "--version", "Print the version and exit");
  for (const OptionRow& s : table) {
    // A row with a value is listed as, for example, "--size WxH". The width of 24 below is a
    // minimum: longer text is not cut, it only pushes its help to the right.
    std::string left = std::string(s.name) + (s.value ? std::string(" ") + s.value : "");
    std::printf("  %-24s %s\n", left.c_str(), s.help);
  }
  // The default controls; a new player reads them here before the first level.
  std::printf("\nControls (keyboard / game controller):\n");
  const char* keys[][3] = {
      {"Steer", "Left, Right or A, D", "left stick"},
      {"Accelerate", "Up or W", "right trigger or left stick up"},
      {"Brake and reverse", "Down or S", "left trigger or left stick down"},
      {"Handbrake", "Space", "X"},
      {"Back, pause, close", "Escape", "B or Back"},
      {"Pause", "Escape", "Start"},
      {"Menus: move, press", "arrows, Enter", "d-pad or left stick, A"},
      {"Buttons", "mouse or touch", ""},
      {"Fullscreen", "F11 or Alt+Enter", ""},
  };
  for (const auto& k : keys) {
    // An empty third column means no controller equivalent; that row is printed without padding
    // after the second column.
    if (*k[2]) std::printf("  %-20s %-22s %s\n", k[0], k[1], k[2]);
    else std::printf("  %-20s %s\n", k[0], k[1]);
  }
}

}  // namespace

// Answers nothing when the game should go on, otherwise the exit status to end with: 0 after help
// or version, kUsageError after a mistake.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  const std::vector<OptionRow> table = {
      {"--headless", nullptr, "Run without a window, on a simulated clock (1/60 s per frame)", Flag(o.headless)},
      {"--gles", nullptr, "Draw through OpenGL ES 3.0, as a phone does, instead of desktop OpenGL", Flag(o.gles)},
      {"--profile", "FILE", "Profile database file (default: profile.db in the app's data folder, $XDG_DATA_HOME/haulway)",
       [&o](const std::string& v) {
         // An empty value is a mistake (an unset shell variable), not a wish for the default.
         if (v.empty()) return std::string("the path is empty; give a file name");
         o.profilePath = v;
         return std::string();
       }},
      {"--scene", "NAME", "Scene to start in instead of the loading scene", Text(o.scene)},
      {"--frames", "N", "Stop after this many frames", Whole(o.frames, 0)},
      {"--screenshot", "FILE", "Write a PNG of the last frame to this file", Text(o.screenshot)},
      {"--autopilot", nullptr, "Demo: the autopilot presses Play through the menus and drives level after level",
       Flag(o.autopilot)},
      {"--script", "FILE", "Run an automation script (line protocol; - reads standard input)", Text(o.script)},
      {"--log", "FILE", "Also write the debug log to this file", Text(o.logFile)},
      {"--host-log", "FILE", "Write one line per host operation the game sends to this file", Text(o.hostLog)},
      {"--log-frames", nullptr, "Windowed: print \"frame N on screen\" to stderr as each frame is presented",
       Flag(o.logFrames)},
      {"--assets", "DIR", "Assets folder (default: found next to the program or its sources)", Text(o.assets)},
      {"--fullscreen", nullptr, "Open the window fullscreen (F11 or Alt+Enter toggles it while playing)",
       [&o](const std::string&) {
         // Counts as a given size so that the remembered window is neither read nor overwritten.
         // The picture size is not marked as given, so --phone with --fullscreen still gets the
         // phone's picture.
         o.fullscreen = o.sizeGiven = true;
         return std::string();
       }},
      {"--size", "WxH", "Window and screenshot size in pixels, WxH (default: the window's last size, else 1280x720)",
       [&o](const std::string& v) {
         o.sizeGiven = o.pictureSizeGiven = true;
         return ParseWindowSize(v, o.width, o.height) ? std::string() : "'" + v + "' is not WxH (for example 1024x768)";
       }},
      {"--phone", nullptr,
       "Play as a phone: touch only (the mouse is a finger, Escape the back key), the tilt stand-in, a 2340x1080 "
       "picture scaled into the window and a cut-out at the left",
       Flag(o.phone)},
      {"--safe-area", "L,T,R,B",
       "The display's cut-out at the left, top, right and bottom edges in pixels; the controls stay clear of it "
       "(default 96,0,0,0 with --phone, else none)",
       [&o](const std::string& v) {
         std::array<int, 4> insets{};
         if (!ParseSafeArea(v, insets)) return "'" + v + "' is not L,T,R,B (four whole pixels, for example 96,0,0,0)";
         o.safeArea = insets;
         return std::string();
       }},
      {"--dpi", "N",
       "Density of the display in dots per inch, which sizes the touch controls (default: what the display says, "
       "else a 6.5-inch phone's)",
       [&o](const std::string& v) {
         std::string error = Positive(o.dpi)(v);
         // Positive has already stored the number by now, so a density such as 10 is in the
         // options when it is refused; the error ends the parse. Both 20 and 2000 are accepted.
         if (error.empty() && (o.dpi < 20 || o.dpi > 2000)) error = "'" + v + "' is not a density from 20 to 2000";
         return error;
       }},
      {"--promo-url", "URL", "Base address of the cross-promotion server, ending with / (default: none, no icon is shown)",
       Text(o.promoUrl)},
      {"--soak", "N",
       "Headless: let the autopilot play this many levels in a row, every level and truck in turn, printing the "
       "resident memory every 100 runs",
       Whole(o.soakRuns, 1)},
      {"--soak-seconds", "S", "Simulated seconds a soak run may take (default 150)", Positive(o.soakSeconds)},
      {"--replay", "FILE",
       "Play a recorded level run back on a scratch profile (the player's stays untouched) and check that it "
       "drives the same run; exits 1 when it does not",
       Text(o.replay)},
  };
  // A usage error is one line naming the option and how to put it right, and exit status 2.
  auto fail = [](const std::string& message) {
    std::fprintf(stderr, "haulway: %s (haulway --help lists the options)\n", message.c_str());
    return kUsageError;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Acted on when reached: a bad option further left is reported first, and in "--scene --help"
    // the word is taken as the scene's name.
    if (arg == "--help" || arg == "-h") {
      PrintHelp(table);
      return 0;
    }
    if (arg == "--version") {
      std::printf("haulway %s\n", kVersion);
      return 0;
    }
    // "--name value" or "--name=value".
    std::string_view name = arg;
    // Keeps "--profile=" (a value that is empty) apart from "--profile" (the value is the next
    // argument).
    std::optional<std::string> inlineValue;
    // Splits at the first = only, so a value may itself contain one.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = std::string(arg.substr(eq + 1));
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& s : table)
      if (name == s.name) row = &s;
    if (!row) return fail("unknown option '" + std::string(arg) + "'");
    std::string value;
    if (row->value) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < argc) {
        // The next argument is taken whatever it looks like, which lets "--script -" name standard
        // input; advancing i keeps the loop from reading it again as an option.
        value = argv[++i];
      } else {
        return fail(std::string(row->name) + " needs " + row->value + " after it");
      }
    } else if (inlineValue) {
      // Refuses "--headless=no", which would otherwise switch the flag on.
      return fail(std::string(row->name) + " takes no value; write it alone");
    }
    if (std::string error = row->set(value); !error.empty()) return fail(std::string(row->name) + ": " + error);
  }
  // Waits until every argument is read, so "--phone --size 800x600" and the reverse order both
  // keep 800x600.
  if (o.phone && !o.pictureSizeGiven) {
    o.width = kPhoneWidth;
    o.height = kPhoneHeight;
  }
  return std::nullopt;
}

}  // namespace hw
