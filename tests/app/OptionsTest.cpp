// Command-line options the tests and the screenshot script lean on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Options.h"

using namespace hw;

// Feeds command lines to the option parser and checks both its verdict and the Options it fills
// in. ParseOptions returns an optional exit status: empty means the program goes on, 0 means it
// stops with success, and kUsageError means a bad argument. Each parse starts from a fresh
// Options, so no case inherits values from another, and each argument list begins with a program
// name because real options start at index 1.
TEST(Options, WindowSizeIsWidthByHeightInPixels) {
  struct Case {
    const char* text;
    bool ok;
    int width, height;
  } cases[] = {
      {"1024x768", true, 1024, 768}, {"1920x1080", true, 1920, 1080}, {"16x16", true, 16, 16},
      {"1024", false, 0, 0},         {"x768", false, 0, 0},           {"1024x", false, 0, 0},
      {"1024X768", false, 0, 0},     {"-1024x768", false, 0, 0},      {"1024x768x2", false, 0, 0},
      {"8x8", false, 0, 0},          {"99999x768", false, 0, 0},      {" 1024x768", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Both start at 0 and rejected rows expect 0, so a refused text must not leave half a result:
    // for "1024x" the width has to read 0, not 1024.
    int w = 0, h = 0;
    EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
}

TEST(Options, SizeOptionSetsTheWindowAndARejectedSizeStopsTheProgram) {
  // Takes the list by value, so the program name goes into a copy. The const_cast only fits the
  // char** parameter; the strings are literals and must not be written to.
  auto parse = [](std::vector<const char*> args, Options& o) {
    args.insert(args.begin(), "haulway");
    return ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o);
  };
  Options o;
  EXPECT_FALSE(parse({"--headless", "--size", "1024x768"}, o).has_value());
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  Options defaults;
  EXPECT_FALSE(parse({}, defaults).has_value());
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_EQ(defaults.height, 720);
  Options bad;
  testing::internal::CaptureStderr();
  auto code = parse({"--size", "big"}, bad);
  // Ends the capture before the ASSERT below, which can leave the test early and would otherwise
  // leave stderr redirected.
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
}

TEST(Options, EachOptionTakesItsValueInEitherSpellingAndBadValuesStopTheProgram) {
  struct Case {
    std::vector<const char*> args;
    bool stops;
  } cases[] = {
      {{"--frames", "30"}, false},  {{"--frames=30"}, false},     {{"--frames", "-1"}, true},
      {{"--frames", "3x"}, true},   {{"--frames"}, true},         {{"--soak", "0"}, true},
      {{"--soak-seconds", "0.5"}, false}, {{"--soak-seconds", "nan"}, true}, {{"--no-such"}, true},
      {{"--headless=yes"}, true},   {{"stray"}, true},            {{"--gles", "--headless"}, false},
      {{"--profile", "p.db"}, false}, {{"--profile", ""}, true},  {{"--profile="}, true},
      {{"--dpi", "397"}, false},    {{"--dpi", "0"}, true},       {{"--dpi", "5000"}, true},
      {{"--safe-area", "96,0,0,0"}, false}, {{"--safe-area", "96,0,0"}, true}, {{"--safe-area", "-1,0,0,0"}, true},
      {{"--safe-area", "1,2,3,4,"}, true},  {{"--phone=1"}, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "haulway");
    Options o;
    testing::internal::CaptureStderr();
    auto code = ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code.has_value(), c.stops) << c.args[0];
    // value_or(0) keeps this check from reading an empty optional when the EXPECT above has
    // already failed, since EXPECT does not stop the test.
    if (c.stops) {
      // A usage error: status 2 and one line that names the option.
      EXPECT_EQ(code.value_or(0), kUsageError) << c.args[0];
      // rfind with start 0 can match only at the very beginning, so this is a starts-with check.
      EXPECT_EQ(err.rfind("haulway: ", 0), 0u) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      // Cuts the argument at '=': "--headless=yes" must be reported as "--headless". Without '='
      // find gives npos and substr keeps the whole text.
      const std::string option = std::string(c.args[0]).substr(0, std::string(c.args[0]).find('='));
      EXPECT_NE(err.find(option), std::string::npos) << err;
    }
  }
  Options o;
  // Both spellings and a plain flag in one line show that a value taken from the next argument
  // does not swallow the option after it. The 7 below is the length of this array and must change
  // with it.
  const char* args[] = {"haulway", "--frames=30", "--soak-seconds", "0.5", "--gles", "--scene", "Menu"};
  ASSERT_FALSE(ParseOptions(7, const_cast<char**>(args), o).has_value());
  EXPECT_EQ(o.frames, 30);
  EXPECT_DOUBLE_EQ(o.soakSeconds, 0.5);
  EXPECT_TRUE(o.gles);
  EXPECT_EQ(o.scene, "Menu");
}

// --phone makes a phone's picture and cut-out unless --size and --safe-area say otherwise.
TEST(Options, PhoneModeTakesAPhonesSizeAndCutOutUnlessToldOtherwise) {
  struct Case {
    std::vector<const char*> args;
    int width, height;
    std::array<int, 4> cutout;
  } cases[] = {
      {{}, 1280, 720, {0, 0, 0, 0}},
      {{"--phone"}, 2340, 1080, {96, 0, 0, 0}},
      {{"--phone", "--size", "2400x1080"}, 2400, 1080, {96, 0, 0, 0}},
      {{"--size", "2400x1080", "--phone", "--safe-area", "0,40,0,0"}, 2400, 1080, {0, 40, 0, 0}},
      {{"--safe-area", "10,0,10,0"}, 1280, 720, {10, 0, 10, 0}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "haulway");
    Options o;
    ASSERT_FALSE(ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o).has_value());
    // The label counts the program name too. The rows give 1, 2, 4, 6 and 3, so the number tells
    // which row failed; keep the lengths distinct when adding one.
    EXPECT_EQ(o.width, c.width) << args.size();
    EXPECT_EQ(o.height, c.height) << args.size();
    // The fourth row puts --size before --phone and still expects 2400 wide, so an explicit value
    // wins whatever the order.
    EXPECT_EQ(SafeAreaFor(o), c.cutout) << args.size();
  }
}

TEST(Options, VersionAndHelpStopTheProgramWithSuccessAndHelpListsTheKeys) {
  struct Case {
    const char* arg;
    std::vector<const char*> says;
  } cases[] = {
      {"--version", {"haulway "}},
      {"--help", {"--version", "Controls", "Space", "Escape", "left stick"}},
  };
  for (const Case& c : cases) {
    const char* args[] = {"haulway", c.arg, "--frames", "3x"};  // the stop comes before the bad value
    Options o;
    testing::internal::CaptureStdout();
    auto code = ParseOptions(4, const_cast<char**>(args), o);
    const std::string out = testing::internal::GetCapturedStdout();
    // An empty optional is not equal to one holding 0, so this tells stopping with success from
    // going on.
    EXPECT_EQ(code, std::optional<int>(0)) << c.arg;
    for (const char* s : c.says) EXPECT_NE(out.find(s), std::string::npos) << c.arg << " lacks " << s << ":\n" << out;
  }
}
