/*
 * Turns recordings into files and back. Reading gathers the bytes under the cap before DecodeRun
 * sees them; writing encodes the run in memory and puts it in place with a rename. Failures come
 * back as false with a text that starts with the path concerned.
 */
#include "level/RunFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace hw {

namespace fs = std::filesystem;

fs::path LastRunFile(const fs::path& folder, int level) {
  return folder / ("level_" + std::to_string(level) + "_last.hwrun");
}

fs::path BestRunFile(const fs::path& folder, int level) {
  return folder / ("level_" + std::to_string(level) + "_best.hwrun");
}

namespace {

// The whole file, if it is a regular one within the cap.
bool ReadCapped(const fs::path& file, std::string& bytes, std::string& error) {
  // The kind of file is checked on the open descriptor, so the open itself must not wait: a FIFO
  // without a writer would otherwise block here.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = ok ? "not a regular file" : std::strerror(errno);
    return false;
  }
  // Read against the cap, not against what stat said: a file that grows is still cut off.
  bytes.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it got data; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Tested before appending, so `bytes` stays within the cap; a file of exactly kMaxBytes is
    // accepted.
    if (bytes.size() + static_cast<size_t>(n) > RunLimits::kMaxBytes) {
      ::close(fd);
      error = "field size: over " + std::to_string(RunLimits::kMaxBytes) + " bytes";
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace

bool ReadRunFile(const fs::path& file, RunRecording& out, std::string& error) {
  std::string bytes, why;
  if (!ReadCapped(file, bytes, why) || !DecodeRun(bytes, out, why)) {
    error = file.string() + ": " + why;
    return false;
  }
  return true;
}

bool WriteRunFile(const fs::path& file, const RunRecording& run, std::string& error) {
  std::error_code ec;
  // A failure here is not reported by itself: the stream below then cannot open and its check
  // catches it.
  fs::create_directories(file.parent_path(), ec);
  fs::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    std::string bytes = EncodeRun(run);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show up only now; the check has to follow it.
    out.close();
    if (!out) {
      error = part.string() + ": could not be written";
      fs::remove(part, ec);
      return false;
    }
  }
  // The rename replaces an earlier recording in one step, so a failed write leaves that one as it
  // was.
  fs::rename(part, file, ec);
  if (ec) {
    // Taken before the removal, which reuses `ec`.
    error = file.string() + ": " + ec.message();
    fs::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace hw
