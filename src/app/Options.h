#pragma once
// Command-line options of the haulway binary. Only the app reads options; components never do.
#include <array>
#include <optional>
#include <string>

namespace hw {

struct Options {
  bool headless = false;
  bool gles = false;        // OpenGL ES 3.0 instead of desktop OpenGL 3.3 core
  std::string profilePath;  // empty: the user's data folder
  std::string scene;        // empty: the first scene
  int frames = -1;          // -1: run until quit
  std::string screenshot;   // written after the last frame
  bool autopilot = false;
  std::string script;
  std::string logFile;      // a copy of the debug log; empty: none
  std::string hostLog;      // one line per host operation, for end-to-end tests
  bool logFrames = false;   // windowed: a line on stderr once each frame is on screen (start-up timing)
  std::string assets;       // the assets folder; empty: found next to the binary or the source tree
  bool fullscreen = false;
  int width = 1280;         // window, offscreen picture and screenshot size, in pixels
  int height = 720;
  // A desktop run that plays as a phone: touch only, the tilt stand-in, a phone-sized picture
  // (2340x1080 unless --size says otherwise) scaled into the window, and a display cut-out.
  bool phone = false;
  bool pictureSizeGiven = false;  // --size was given (the phone's picture takes it)
  // The display's cut-out, left, top, right and bottom, in pixels; unset: 96,0,0,0 with --phone,
  // else none.
  std::optional<std::array<int, 4>> safeArea;
  double dpi = 0;           // the display's density in dots per inch; 0: the display's own, else a 6.5-inch phone's
  bool sizeGiven = false;   // --size or --fullscreen was given: this run's window is not the kept one
  bool rememberWindow = true;  // windowed: keep the window's place beside the profile (never on a phone)
  std::string promoUrl;     // the cross-promotion server's base address; empty: no server
  int soakRuns = 0;         // > 0: the autopilot plays this many levels in a row (headless), printing memory
  double soakSeconds = 150; // simulated seconds per soak run before it counts as timed out
  std::string replay;       // a run recording to play back and check, on a scratch profile
};

// The program's version, as the build names it.
extern const char* const kVersion;

// The exit status of a usage error (an unknown option, a missing or bad value).
constexpr int kUsageError = 2;

// The phone picture's size when --phone is given without --size (19.5:9), and its cut-out.
constexpr int kPhoneWidth = 2340;
constexpr int kPhoneHeight = 1080;
constexpr std::array<int, 4> kPhoneSafeArea = {96, 0, 0, 0};

// The picture size and cut-out a run uses, once the options are read.
std::array<int, 4> SafeAreaFor(const Options& o);

// Reads "L,T,R,B" (for example "96,0,0,0"): four whole numbers of pixels from 0 to 4096.
bool ParseSafeArea(const std::string& text, std::array<int, 4>& out);

// Reads "WxH" (for example "1024x768") into a width and a height of 16 to 8192 pixels each.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Parses argv. Returns an exit code when the program should stop at once (help, bad options).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace hw
