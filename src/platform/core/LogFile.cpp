/*
 * Opens a file and attaches a log sink that writes each line to it, with the same level prefixes
 * as the stderr output.
 */
#include "platform/core/LogFile.h"

#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"

namespace hw {

LogFile::~LogFile() {
  // Zero means that no sink was attached. Detaching comes before out_ is destroyed, so no line
  // reaches a dead stream.
  if (sink_) Debug::DetachSink(sink_);
}

bool LogFile::Open(const std::string& path, std::string& error) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "cannot write the log file " + path + ": " + std::generic_category().message(errno);
    return false;
  }
  // Sinks are called under the log's lock, one line at a time.
  sink_ = Debug::AttachSink([this](LogLevel level, std::string_view text) {
    out_ << (level == LogLevel::Error     ? "error: "
             : level == LogLevel::Warning ? "warning: "
             : level == LogLevel::Debug   ? "debug: "
                                          : "")
         << text << '\n';
    out_.flush();
  });
  return true;
}

}  // namespace hw
