/*
 * Sends each log line to stderr and then to the sinks in the order they were attached, all under
 * the one mutex in State. The four Log functions only choose a level; Write does the work.
 * LogCapture is itself a sink that appends to its own lines_ from construction until destruction.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace hw {
namespace {
struct SinkEntry {
  int id;
  LogSinkFn fn;
};
struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool toStderr = true;
};
// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::LogDebug(std::string_view text) { Write(LogLevel::Debug, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The environment is read once, on the first call.
  static const bool debugToStderr = std::getenv("HAULWAY_DEBUG") != nullptr;
  if (s.toStderr && (level != LogLevel::Debug || debugToStderr)) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: "
                         : level == LogLevel::Debug   ? "debug: "
                                                      : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  // The mutex is still held and is not recursive, so a sink must not log, attach or detach.
  for (auto& sink : s.sinks) sink.fn(level, text);
}

int Debug::AttachSink(LogSinkFn sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids start at 1 and count up, which leaves 0 free to mean no sink.
  int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink)});
  return id;
}

void Debug::DetachSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::SetStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

LogCapture::LogCapture(bool infoOnly) {
  // The lambda holds this, so the capture must stay at its address until its destructor detaches
  // it.
  id_ = Debug::AttachSink([this, infoOnly](LogLevel level, std::string_view text) {
    if (!infoOnly || level == LogLevel::Info || level == LogLevel::Debug) lines_.emplace_back(text);
  });
}

LogCapture::~LogCapture() { Debug::DetachSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace hw
