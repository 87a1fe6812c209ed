#pragma once
// A copy of the debug log in a file (the app's --log FILE), besides its usual output. Each line
// is flushed as it is written, so what led up to a crash is in the file.
#include <fstream>
#include <string>

namespace hw {

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Starts a new file at `path` (an existing one is replaced); false with `error` set when it
  // cannot be written.
  bool Open(const std::string& path, std::string& error);

 private:
  std::ofstream out_;
  int sink_ = 0;
};

}  // namespace hw
