#pragma once
// What the fuzz targets share: a quiet log and a scratch assets folder under the system's temp
// folder, made once per process and removed when the process ends. Targets write nowhere else.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace hw::fuzz {

class ScratchAssets {
 public:
  ScratchAssets() {
    Debug::SetStderr(false);  // the game's log lines would drown the fuzzer's own output
    root_ = std::filesystem::temp_directory_path() / ("haulway-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
  }
  ~ScratchAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  void Write(const std::string& rel, std::string_view bytes) const {
    const auto path = root_ / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace hw::fuzz
