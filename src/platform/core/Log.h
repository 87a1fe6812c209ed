#pragma once
// The debug log: the game's diagnostic lines go to stderr and to every attached sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

// Debug lines are for the developer: they reach the sinks, but stderr only when HAULWAY_DEBUG is set
// in the environment, so a normal start stays quiet.
enum class LogLevel { Info, Warning, Error, Debug };

using LogSinkFn = std::function<void(LogLevel, std::string_view)>;

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void LogDebug(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks may be attached and detached from any thread; each call sees a whole line.
  static int AttachSink(LogSinkFn sink);
  static void DetachSink(int id);
  // Turns the stderr copy off (tests that only want their sink) or on.
  static void SetStderr(bool on);
};

// Collects lines while alive; tests use it to assert exact log output.
class LogCapture {
 public:
  // infoOnly leaves warnings and errors out (debug lines are kept).
  explicit LogCapture(bool infoOnly = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  bool Contains(std::string_view fragment) const;

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace hw
