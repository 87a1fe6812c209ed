// The window's place kept beside the profile: written and read back whole, a missing file is a
// quiet first run, and a broken one is named with what is wrong and never used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/WindowFile.h"

using namespace hw;

namespace {

// Checks that a window place survives a write and a read, and that unusable files are turned down
// with a reason. ReadWindowFile returns an empty optional both for a missing file and for a broken
// one; only the warning text tells them apart. Every test gets its own temporary folder, and
// `file` is the path derived from a profile in it, which does not exist until a test writes it.
struct WindowFileTest : ::testing::Test {
  std::filesystem::path folder;
  std::filesystem::path file;
  WindowFileTest() {
    std::random_device rd;
    // Two random numbers make it unlikely that test processes running at once share a folder.
    folder = std::filesystem::temp_directory_path() / ("haulway-window-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    file = WindowFileFor(folder / "profile.db");
  }
  ~WindowFileTest() override {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is fully on disk before a
  // test reads it. trunc drops what an earlier case left.
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
};

}  // namespace

TEST_F(WindowFileTest, BesideTheProfile) {
  EXPECT_EQ(file, folder / "profile.window.json");
  EXPECT_EQ(WindowFileFor("/tmp/p.db"), std::filesystem::path("/tmp/p.window.json"));
  // A profile extension is replaced, as with ".db" above; a name without one just gets the ending
  // added.
  EXPECT_EQ(WindowFileFor("saves/mine"), std::filesystem::path("saves/mine.window.json"));
}

TEST_F(WindowFileTest, APlaceIsReadBackAsItWasWritten) {
  const WindowPlace cases[] = {
      {.x = 80, .y = 60, .width = 1280, .height = 720, .fullscreen = false},
      {.x = 0, .y = 0, .width = 2400, .height = 1080, .fullscreen = true},
      {.x = -1920, .y = -200, .width = 16, .height = 8192, .fullscreen = false},  // on a display left of the first
  };
  for (const WindowPlace& p : cases) {
    std::string error, warning;
    // All places go to the same path, so the second and third writes also show that an existing
    // file is replaced.
    ASSERT_TRUE(WriteWindowFile(file, p, error)) << error;
    auto back = ReadWindowFile(file, warning);
    ASSERT_TRUE(back) << warning;
    EXPECT_EQ(*back, p);
    EXPECT_EQ(warning, "");
  }
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new")) << "no temporary file is left";
}

TEST_F(WindowFileTest, NoFileIsAQuietFirstRun) {
  // Starts non-empty to prove that the read clears an old warning rather than leaving it.
  std::string warning = "left over";
  EXPECT_FALSE(ReadWindowFile(file, warning));
  EXPECT_EQ(warning, "");
}

TEST_F(WindowFileTest, ABrokenFileIsNamedAndNotUsed) {
  // Kept without braces so that the oversized case can add a field and the check after the loop
  // can use the same fields alone.
  const std::string good = R"("x": 10, "y": 20, "width": 800, "height": 600, "fullscreen": false)";
  struct Case {
    std::string text;
    std::string why;
  } cases[] = {
      {"", "not JSON"},
      {"{\"x\": 1", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"y": 20, "width": 800, "height": 600, "fullscreen": false})", "\"x\" is missing"},
      {R"({"x": "left", "y": 20, "width": 800, "height": 600, "fullscreen": false})", "\"x\" must be a whole number"},
      {R"({"x": 10, "y": 2.5, "width": 800, "height": 600, "fullscreen": false})", "\"y\" must be a whole number"},
      {R"({"x": 10, "y": 20, "width": 0, "height": 600, "fullscreen": false})", "\"width\" must be a whole number from 16 to 8192"},
      {R"({"x": 10, "y": 20, "width": 800, "height": 99999999999, "fullscreen": false})", "\"height\" must be"},
      {R"({"x": 10, "y": 20, "width": 800, "height": 600, "fullscreen": "yes"})", "\"fullscreen\" must be true or false"},
      {R"({"x": 10, "y": 20, "width": 800, "height": 600})", "\"fullscreen\" must be true or false"},
      {"{" + good + ", \"notes\": \"" + std::string(5000, 'a') + "\"}", "too large"},
  };
  for (const Case& c : cases) {
    Write(c.text);
    std::string warning;
    EXPECT_FALSE(ReadWindowFile(file, warning)) << c.text;
    // `why` may be just the start of the reason, as for "height". Its value 99999999999 does not
    // fit in 32 bits and must be refused, not wrapped into range.
    EXPECT_NE(warning.find(file.string() + ": " + c.why), std::string::npos) << warning;
    EXPECT_NE(warning.find("the window opens as on a first run"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
  }
  // The same fields that were refused with 5000 extra characters now pass, so it was the size that
  // counted there.
  Write("{" + good + "}");
  std::string warning;
  EXPECT_TRUE(ReadWindowFile(file, warning)) << warning << ": the fields alone are enough";

  // The file has to go first, since a directory cannot be created over it.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_FALSE(ReadWindowFile(file, warning));
  EXPECT_NE(warning.find("not a regular file"), std::string::npos) << warning;
}

TEST_F(WindowFileTest, AFileThatCannotBeWrittenIsSaid) {
  std::string error;
  // The parent folders do not exist and the writer is expected to fail rather than create them.
  EXPECT_FALSE(WriteWindowFile(folder / "no" / "such" / "profile.window.json", {}, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}
