#pragma once
// The automation driver behind `haulway --script FILE`: one command per line, one answer line per
// command ("ok ..." or "error: ..."). Unknown commands and paths that do not resolve answer an
// error naming them, and the run goes on. Other parts of the app add their own commands (taps on
// UI objects, profile keys, screenshots) through AddCommand.
//
// A run that did not do what the script says is a failed run, never a quiet success: a script
// that stops being readable, answers that cannot be written, and commands left unrun because the
// game ended before them all end the run with failure() set. A line longer than kMaxLineBytes is
// answered with an error (quoting only its start) and skipped.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace hw {

class Engine;

struct CommandResult {
  bool ok = true;
  std::string text;  // the answer after "ok " or "error: "
  static CommandResult Ok(std::string t = {}) { return {true, std::move(t)}; }
  static CommandResult Error(std::string t) { return {false, std::move(t)}; }
};

class AutomationDriver {
 public:
  using Args = std::vector<std::string>;
  using Handler = std::function<CommandResult(const Args&)>;
  // How the driver moves time on: the headless runner advances the simulated clock; the window
  // runs real frames.
  struct Frames {
    std::function<void(int)> run;
    std::function<void(double)> runSeconds;
  };

  AutomationDriver(Engine& engine, Frames frames);

  // Registers a command; `usage` is shown by "help".
  void AddCommand(const std::string& name, const std::string& usage, Handler handler);
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  // Runs one line; returns the answer line (empty for blank and comment lines).
  std::string RunLine(const std::string& line);
  // Runs every line of the stream, writing each answer to `out`. Stops early at "quit" or when the
  // game quits. Returns the number of error answers; failure() says whether the run itself failed.
  // `readsAhead`: when the game ends first, the rest of the stream is read to find commands that
  // did not run (off for a live pipe, whose writer may wait for an answer that never comes).
  int Run(std::istream& in, std::ostream& out, bool readsAhead = true);
  // Why the last Run failed as a whole; empty when it ran to its end (or to "quit").
  const std::string& failure() const { return failure_; }

 private:
  void AddBuiltins();
  struct Command {
    std::string usage;
    Handler handler;
  };
  Engine& engine_;
  Frames frames_;
  std::map<std::string, Command> commands_;
  bool quit_ = false;
  std::string failure_;
};

}  // namespace hw
