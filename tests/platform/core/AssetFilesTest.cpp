// Asset reads stay inside the assets folder, read only regular files, and stop at the size cap
// counted in bytes actually read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "CoreTestTypes.h"
#include "support/TempAssets.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Log.h"

using namespace hw;
using namespace hw::test;

namespace {

// Links and folders made by these tests live under one temporary assets root, and the engine reads
// through that root, so a file on disk and a path given to the engine refer to the same place.
struct AssetReads : ::testing::Test {
  AssetReads() : engine(assets.Config()) { RegisterTestTypes(); }
  // Must stay above engine: members are built in this order, the engine takes its config from
  // assets, and on the way out the engine is destroyed before the folder object.
  TempAssets assets;
  Engine engine;
  // rel is taken under the assets root and its parent folder must already exist. target is stored
  // as given, so an absolute path leads out of the folder.
  void Link(const std::string& rel, const std::string& target) {
    std::filesystem::create_symlink(target, assets.root() + "/" + rel);
  }
};

}  // namespace

TEST_F(AssetReads, ScenesAndPrefabsOutsideTheFolderOrNotPlainFilesAreRefused) {
  // Something worth reaching for just outside the assets folder.
  TempAssets sibling;
  sibling.Write("outside.json", R"({"objects": [{"name": "Escaped"}]})");
  assets.Write("scenes/Good.json", R"({"objects": [{"name": "Alive"}]})");
  // This scene stays loaded as a witness: a refused load must leave Alive in place.
  ASSERT_TRUE(engine.LoadSceneNow("Good"));

  // Opening a pipe that has no writer blocks a plain read, so a loader that did not look at the
  // file type first would hang here instead of failing.
  ASSERT_EQ(mkfifo((assets.root() + "/scenes/Pipe.json").c_str(), 0600), 0);
  Link("scenes/Zero.json", "/dev/zero");
  std::filesystem::create_directories(assets.root() + "/scenes/Folder.json");
  ASSERT_EQ(mkfifo((assets.root() + "/prefabs-pipe.json").c_str(), 0600), 0);
  const std::string up = "../" + std::filesystem::path(sibling.root()).filename().string() + "/outside";

  // Each case fills either scene or prefabUse; an empty scene sends it down the prefab branch.
  // mustContain pins the reason, since a load that failed merely because the file was missing
  // would otherwise pass too.
  struct Case {
    const char* what;
    std::string scene;        // loaded by name, or
    std::string prefabUse;    // used as a prefab from a scene file
    std::string mustContain;
  } cases[] = {
      {"scene name climbing out", up, "", "'..' in the path"},
      {"prefab climbing out", "", "../" + std::filesystem::path(sibling.root()).filename().string() + "/outside.json",
       "'..' in the path"},
      {"absolute prefab", "", sibling.root() + "/outside.json", "an absolute path"},
      {"backslash prefab", "", "prefabs\\\\p.json", "'\\' in the path"},
      {"empty part", "", "prefabs//p.json", "an empty or '.' part"},
      {"FIFO scene", "Pipe", "", "Pipe.json: a pipe, not a file"},
      {"FIFO prefab", "", "prefabs-pipe.json", "prefabs-pipe.json: a pipe, not a file"},
      {"/dev/zero", "Zero", "", "Zero.json: a device, not a file"},
      {"directory", "Folder", "", "Folder.json: a directory, not a file"},
  };
  Debug::SetStderr(false);
  for (auto& c : cases) {
    std::string error;
    if (!c.scene.empty()) {
      EXPECT_FALSE(engine.LoadSceneNow(c.scene, &error)) << c.what;
    } else {
      // prefabUse is pasted into the JSON unescaped, so the backslash case needs two levels of
      // escaping: four in the source, two in the file, one in the parsed path.
      assets.Write("scenes/UsesPrefab.json", R"({"objects": [{"name": "P", "prefab": ")" + c.prefabUse + R"("}]})");
      EXPECT_FALSE(engine.LoadSceneNow("UsesPrefab", &error)) << c.what;
    }
    EXPECT_NE(error.find(c.mustContain), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(engine.Find("Alive"), nullptr) << c.what;
    EXPECT_EQ(engine.Find("Escaped"), nullptr) << c.what;
  }
  Debug::SetStderr(true);
}

TEST_F(AssetReads, TheCapCountsBytesReadNotTheSizeTheFileReports) {
  const AssetFiles& files = engine.assets();
  // The two sizes sit on either side of the cap of 100, which is inclusive: 100 bytes pass and 101
  // do not.
  assets.Write("exact.txt", std::string(100, 'x'));
  assets.Write("over.txt", std::string(101, 'x'));
  // A file in /proc reports a size of 0 and then gives its whole text.
  Link("status.txt", "/proc/self/status");
  // Guards the premise: only while the reported size is 0 does the status.txt case prove that the
  // cap does not rely on it.
  ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);

  struct Case {
    const char* path;
    bool ok;
  } cases[] = {{"exact.txt", true}, {"over.txt", false}, {"status.txt", false}};
  for (auto& c : cases) {
    std::string bytes, error;
    EXPECT_EQ(files.Read(c.path, bytes, error, 100), c.ok) << c.path << ": " << error;
    if (c.ok) {
      EXPECT_EQ(bytes.size(), 100u);
    } else {
      // A refused read hands back nothing, not the first 100 bytes.
      EXPECT_TRUE(bytes.empty()) << c.path;
      EXPECT_NE(error.find(std::string(c.path) + ": larger than 100 bytes"), std::string::npos) << error;
    }
  }
  // The same /proc file reads whole under the normal cap.
  std::string bytes, error;
  ASSERT_TRUE(files.Read("status.txt", bytes, error)) << error;
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
}
