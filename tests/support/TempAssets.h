/*
 * Creates a uniquely named folder under the system's temp directory, fills it on request and
 * deletes it with the object.
 */
#pragma once
// A throw-away assets folder for tests that load scene and prefab files.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/core/Engine.h"

namespace hw::test {

class TempAssets {
 public:
  TempAssets() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("haulway-assets-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "scenes");
  }
  ~TempAssets() {
    // With an error code, remove_all reports failure instead of throwing, which would terminate
    // the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root_ / rel;
    // ofstream does not create folders, so nested paths need this.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string root() const { return root_.string(); }
  EngineConfig Config() const {
    EngineConfig c;
    c.assetsRoot = root_.string();
    return c;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace hw::test
