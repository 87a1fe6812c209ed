#include "platform/audio/QuietStderr.h"

#include <cstdio>

#include <unistd.h>

namespace hw {

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  std::FILE* file = std::tmpfile();
  if (!file) return;  // nothing held back: the lines show, which is only untidy
  held_ = dup(fileno(file));
  std::fclose(file);  // the file lives on through held_ (it has no name)
  saved_ = held_ >= 0 ? dup(STDERR_FILENO) : -1;
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    if (held_ >= 0) close(held_);
    saved_ = held_ = -1;
  }
}

QuietStderr::~QuietStderr() { Release(); }

std::string QuietStderr::Release() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  if (lseek(held_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(held_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  }
  close(held_);
  held_ = -1;
  return text;
}

}  // namespace hw
