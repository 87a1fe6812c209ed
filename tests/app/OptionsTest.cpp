// Command-line options the tests and the screenshot script lean on.
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

using namespace hw;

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
    int w = 0, h = 0;
    EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
}

TEST(Options, SizeOptionSetsTheWindowAndARejectedSizeStopsTheProgram) {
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
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
}
