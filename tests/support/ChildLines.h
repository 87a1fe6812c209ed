#pragma once
// The reporting channel between a forked child that plays the game and the parent that kills it:
// the child writes one line per event to a pipe, the parent collects every complete line. A line
// that the child had not finished writing when it died is not a report.
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace hw::test {

class ChildLines {
 public:
  explicit ChildLines(int fd) : fd_(fd) {}
  // Reads what is there (blocking until something is); false at the end of the stream.
  bool Pump() {
    char buf[4096];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    for (ssize_t k = 0; k < n; ++k) {
      if (buf[k] == '\n') {
        lines_.push_back(partial_);
        partial_.clear();
      } else {
        partial_ += buf[k];
      }
    }
    return true;
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int fd_;
  std::string partial_;
  std::vector<std::string> lines_;
};

// Writes one whole line or ends the child: a report that cannot be sent is a broken test.
inline void SendLine(int fd, const std::string& text) {
  std::string line = text + "\n";
  if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
}

inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace hw::test
