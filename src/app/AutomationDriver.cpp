/*
 * Runs text commands against an engine and answers each with one line that starts with "ok" or
 * "error:". Run reads lines of bounded length and passes them to RunLine, which splits a line,
 * finds the handler for its first word in commands_ and turns the handler's result or exception
 * into the answer. The built-in handlers set injected input, run frames through the callbacks in
 * frames_, or read objects and the clock. Setting a key, axis, pointer, finger or tilt runs no
 * frame, so a script follows it with a command that does.
 */
#include "app/AutomationDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <map>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ScriptLine.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace hw {
namespace {

// The number must fill the whole word: "12x", "+5" and an empty word fail, and so does a value too
// large for long long. Callers read out only after a true result.
bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A finite number that also fits a float (axes and pointer positions are floats): "nan", "inf"
// and 1e300 are refused rather than turned into values no input device gives.
bool ParseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The comparison with the float maximum is also false for NaN, so no separate test is needed for
  // it.
  return ec == std::errc() && p == s.data() + s.size() && std::fabs(out) <= std::numeric_limits<float>::max();
}

// One command runs the game for at most a day of game time: a script asking for more has a typo,
// and the run would never end.
constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
// The same day as the 5184000 frames above, at 60 frames a second. That count fits an int, which
// the cast in the frames command relies on.
constexpr double kMaxSeconds = 24.0 * 60 * 60;
CommandResult TooLong(const std::string& command) {
  return CommandResult::Error(fmt::format("{}: at most {} frames ({} s, a day of game time) per command", command,
                                          kMaxFrames, kMaxSeconds));
}

CommandResult Usage(const std::string& usage) { return CommandResult::Error("usage: " + usage); }

// The limit of a wait command: MAX_SECONDS when given (finite, not negative), else 30 s. False
// when the argument is not usable; the day's cap is checked by the command.
bool WaitLimit(const std::vector<std::string>& a, double& maxSeconds) {
  // Set before parsing, so the 30 s stand when no limit is given. The size test comes first
  // because a[1] exists only with two arguments.
  maxSeconds = 30;
  return a.size() < 2 || (ParseDouble(a[1], maxSeconds) && maxSeconds >= 0);
}

// TooLong still stands for one line taken from the stream, so it is counted and answered; End
// means that nothing was left to read.
enum class LineRead { Line, TooLong, End };

// One line of at most `AutomationDriver::kMaxLineBytes`; the rest of a longer one is skipped
// unread into memory. The last line may lack its newline.
LineRead ReadBoundedLine(std::istream& in, std::string& line) {
  line.clear();
  char c;
  // Tells an empty last line from the end of input: "a\nb" gives Line, Line, End, while an empty
  // stream gives End at once.
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') return LineRead::Line;
    // Tested before the append and after the newline check, so a line of exactly kMaxLineBytes
    // still passes and only one more byte refuses it. The kept bytes stay in line for the error
    // message to quote.
    if (line.size() == AutomationDriver::kMaxLineBytes) {
      // With the largest streamsize the skip has no length limit. It takes the newline too, so the
      // next read starts on a fresh line.
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      return LineRead::TooLong;
    }
    line += c;
  }
  return any ? LineRead::Line : LineRead::End;
}

// The start of a refused line, printable, so the answer stays one short line.
std::string StartOf(const std::string& line) {
  std::string start;
  for (size_t i = 0; i < line.size() && i < 32; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    start += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  return start;
}

// Whether the stream still holds a command (a line that is neither blank nor a comment).
bool HasCommandsLeft(std::istream& in) {
  std::string line;
  // This consumes the stream up to the first command found, so it is only fit for use once no more
  // lines will be run. A line that is too long or malformed counts as a command, because Run would
  // have answered it with an error.
  for (LineRead r; (r = ReadBoundedLine(in, line)) != LineRead::End;)
    if (ScriptLine parsed = ParseScriptLine(line); r == LineRead::TooLong || !parsed.ok() || !parsed.empty())
      return true;
  return false;
}

}  // namespace

AutomationDriver::AutomationDriver(Engine& engine, Frames frames) : engine_(engine), frames_(std::move(frames)) {
  // Built-ins go in first, so a command that the caller adds later under the same name replaces
  // the built-in one.
  AddBuiltins();
}

void AutomationDriver::AddCommand(const std::string& name, const std::string& usage, Handler handler) {
  // Assignment overwrites the usage text together with the handler, so help shows the replacement.
  commands_[name] = {usage, std::move(handler)};
}

std::string AutomationDriver::RunLine(const std::string& line) {
  ScriptLine parsed = ParseScriptLine(line);
  if (!parsed.ok()) return "error: " + parsed.error + ": " + line;
  // An empty answer means there was nothing to run. Run prints nothing for it, so a script may
  // hold blank lines and comments freely.
  if (parsed.empty()) return {};
  const std::string& name = parsed.words.front();
  auto it = commands_.find(name);
  if (it == commands_.end()) return "error: unknown command '" + name + "' (try help)";
  Args args(parsed.words.begin() + 1, parsed.words.end());
  CommandResult r;
  // A handler or a frame callback may throw to give up; the exception becomes this command's error
  // answer and the script goes on with the next line. A frame budget that throws when spent is
  // reported this way.
  try {
    r = it->second.handler(args);
  } catch (const std::exception& e) {
    r = CommandResult::Error(name + ": " + e.what());
  }
  if (r.ok) return r.text.empty() ? "ok" : "ok " + r.text;
  return "error: " + r.text;
}

// Returns how many commands were answered with an error. Trouble with the streams, or a game that
// ended too early, is not in that count; it goes to failure_, so a caller has to look at both.
int AutomationDriver::Run(std::istream& in, std::ostream& out, bool readsAhead) {
  int errors = 0;
  long long lineNumber = 0;
  failure_.clear();
  std::string line;
  // Checked between lines only: a command that makes the game quit still gets its answer written.
  while (!quit_ && !engine_.quitRequested()) {
    const LineRead read = ReadBoundedLine(in, line);
    if (read == LineRead::End) break;
    // Blank and comment lines count as well, so the number in a message matches the line in the
    // script.
    ++lineNumber;
    std::string answer = read == LineRead::TooLong
                             ? fmt::format("error: line {} is longer than {} bytes, not run (it starts \"{}\")",
                                           lineNumber, kMaxLineBytes, StartOf(line))
                             : RunLine(line);
    if (answer.empty()) continue;
    // Relies on each failure starting with "error:", as RunLine and the too-long message above
    // both do.
    if (answer.rfind("error:", 0) == 0) ++errors;
    // endl flushes, so a program driving the game through a pipe sees each answer before it sends
    // the next command.
    out << answer << std::endl;
    // With nobody able to read the answers, the rest of the script is not run.
    if (!out) {
      failure_ = fmt::format("the answer to line {} could not be written", lineNumber);
      return errors;
    }
  }
  // bad() is a real read error; plain end of input does not set it.
  if (in.bad()) {
    failure_ = lineNumber == 0 ? std::string("the script could not be read")
                               : fmt::format("the script could not be read past line {}", lineNumber);
  } else if (!quit_ && engine_.quitRequested() && readsAhead && HasCommandsLeft(in)) {
    // Only when the game itself ended the run, not the script's own quit. readsAhead guards the
    // look at the remaining lines, which on live input would wait for somebody to type.
    failure_ = fmt::format("the game ended after line {}; the commands after it did not run", lineNumber);
  }
  return errors;
}

// The handlers capture this, so the driver must stay at the same address for as long as they can
// be called.
void AutomationDriver::AddBuiltins() {
  AddCommand("help", "help", [this](const Args&) {
    std::string all;
    // Walks commands_ at the time of the call, so commands added after construction are listed
    // too.
    for (auto& [n, c] : commands_) all += (all.empty() ? "" : " | ") + c.usage;
    return CommandResult::Ok(all);
  });
  AddCommand("quit", "quit", [this](const Args&) {
    // Only raises the flag; Run writes this command's "ok" and then leaves its loop.
    quit_ = true;
    return CommandResult::Ok();
  });
  AddCommand("frames", "frames N", [this](const Args& a) {
    long long n;
    if (a.size() != 1 || !ParseInt(a[0], n) || n < 0) return Usage("frames N");
    if (n > kMaxFrames) return TooLong("frames");
    frames_.run(static_cast<int>(n));
    // The answer is the engine's running frame count, not N.
    return CommandResult::Ok(fmt::format("frame {}", engine_.time().frameCount()));
  });
  AddCommand("seconds", "seconds S", [this](const Args& a) {
    double s;
    if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0) return Usage("seconds S");
    if (s > kMaxSeconds) return TooLong("seconds");
    frames_.runSeconds(s);
    // Gives the total real time since startup, not the S just asked for.
    return CommandResult::Ok(fmt::format("{:.3f}", engine_.time().realtimeSinceStartup()));
  });
  AddCommand("key", "key NAME down|up", [this](const Args& a) {
    if (a.size() != 2 || (a[1] != "down" && a[1] != "up")) return Usage("key NAME down|up");
    Key k = KeyFromName(a[0]);
    if (k == Key::None) return CommandResult::Error("unknown key '" + a[0] + "'");
    // There is no injected input when the run takes its input from the window; each input command
    // tests for this before it touches the pointer.
    if (!engine_.injectedInput()) return CommandResult::Error("input comes from the window in this run");
    // The key stays down over all later frames until "key NAME up".
    engine_.injectedInput()->SetKey(k, a[1] == "down");
    return CommandResult::Ok();
  });
  AddCommand("press", "press NAME", [this](const Args& a) {
    if (a.size() != 1) return Usage("press NAME");
    Key k = KeyFromName(a[0]);
    if (k == Key::None) return CommandResult::Error("unknown key '" + a[0] + "'");
    if (!engine_.injectedInput()) return CommandResult::Error("input comes from the window in this run");
    engine_.injectedInput()->SetKey(k, true);
    // Exactly one frame sees the key down. The release is set after it, so the game notices the
    // key going up in the next frame that some command runs.
    frames_.run(1);
    engine_.injectedInput()->SetKey(k, false);
    return CommandResult::Ok();
  });
  AddCommand("back", "back", [this](const Args& a) {
    if (!a.empty()) return Usage("back");
    if (!engine_.injectedInput()) return CommandResult::Error("input comes from the window in this run");
    engine_.injectedInput()->PressBack();
    frames_.run(1);
    return CommandResult::Ok();
  });
  AddCommand("axis", "axis NAME VALUE", [this](const Args& a) {
    double v;
    if (a.size() != 2 || !ParseDouble(a[1], v)) return Usage("axis NAME VALUE");
    if (!engine_.injectedInput()) return CommandResult::Error("input comes from the window in this run");
    // Narrowing to float stays in range because ParseDouble has refused anything larger.
    engine_.injectedInput()->SetAxis(a[0], static_cast<float>(v));
    return CommandResult::Ok();
  });
  AddCommand("pointer", "pointer X Y down|up", [this](const Args& a) {
    double x, y;
    if (a.size() != 3 || !ParseDouble(a[0], x) || !ParseDouble(a[1], y) || (a[2] != "down" && a[2] != "up"))
      return Usage("pointer X Y down|up");
    if (!engine_.injectedInput()) return CommandResult::Error("input comes from the window in this run");
    engine_.injectedInput()->SetPointer({static_cast<float>(x), static_cast<float>(y)}, a[2] == "down");
    return CommandResult::Ok();
  });
  AddCommand("finger", "finger ID X Y down|move|up", [this](const Args& a) {
    static const std::map<std::string, Touch::Phase, std::less<>> kPhases = {
        {"down", Touch::Phase::Began}, {"move", Touch::Phase::Moved}, {"up", Touch::Phase::Ended}};
    double id, x, y;
    // A wrong number of arguments gives end() just as an unknown word does, so the test below
    // stops before it reads a[0] to a[2].
    auto phase = a.size() == 4 ? kPhases.find(a[3]) : kPhases.end();
    if (phase == kPhases.end() || !ParseDouble(a[0], id) || id < 0 || id > 1e6 || id != std::floor(id) ||
        !ParseDouble(a[1], x) || !ParseDouble(a[2], y))
      return Usage("finger ID X Y down|move|up");
    if (!engine_.injectedInput()) return CommandResult::Error("input comes from the window in this run");
    // The id is whole and between 0 and 1000000 by now, so the cast loses nothing; "2.5" and "-1"
    // got the usage line.
    engine_.injectedInput()->SetFinger(static_cast<int>(id), {static_cast<float>(x), static_cast<float>(y)},
                                       phase->second);
    return CommandResult::Ok();
  });
  AddCommand("tilt", "tilt X Y Z", [this](const Args& a) {
    // The bound of 8 on each axis catches values given in the wrong unit: "tilt 0 -9.8 0", gravity
    // in m/s², is refused, while "tilt 0 -1 0" passes.
    double x, y, z;
    // In g, the screen's axes (x right, y up, z out of the screen); upright in landscape is 0 -1 0.
    if (a.size() != 3 || !ParseDouble(a[0], x) || !ParseDouble(a[1], y) || !ParseDouble(a[2], z) ||
        std::fabs(x) > 8 || std::fabs(y) > 8 || std::fabs(z) > 8)
      return Usage("tilt X Y Z");
    if (!engine_.injectedInput()) return CommandResult::Error("input comes from the window in this run");
    // Stays in force until the next tilt, like an axis or a held key.
    engine_.injectedInput()->state.acceleration = Vec3(x, y, z);
    return CommandResult::Ok();
  });
  AddCommand("call", "call OBJECT OPERATION [ARG]", [this](const Args& a) {
    if (a.size() != 2 && a.size() != 3) return Usage("call OBJECT OPERATION [ARG]");
    // ARG goes over as a string even if it looks like a number: "call Door Open 5" delivers "5".
    Arg arg = a.size() == 3 ? Arg::String(a[2]) : Arg::None();
    if (!engine_.DeliverMessage(a[0], a[1], arg))
      return CommandResult::Error("nothing took " + a[0] + "." + a[1]);
    return CommandResult::Ok();
  });
  AddCommand("active", "active PATH", [this](const Args& a) {
    if (a.size() != 1) return Usage("active PATH");
    GameObject* o = engine_.Find(a[0]);
    if (!o) return CommandResult::Error("no object at '" + a[0] + "'");
    // A hidden object is a successful "false"; only a path that finds nothing is an error.
    return CommandResult::Ok(o->ActiveInHierarchy() ? "true" : "false");
  });
  AddCommand("pose", "pose PATH", [this](const Args& a) {
    if (a.size() != 1) return Usage("pose PATH");
    GameObject* o = engine_.Find(a[0]);
    if (!o) return CommandResult::Error("no object at '" + a[0] + "'");
    Vec3 p = o->transform().position(), e = o->transform().eulerAngles();
    return CommandResult::Ok(fmt::format("{:.2f} {:.2f} {:.2f} rotation {:.1f} {:.1f} {:.1f}", p.x, p.y, p.z, e.x, e.y, e.z));
  });
  AddCommand("exists", "exists PATH", [this](const Args& a) {
    if (a.size() != 1) return Usage("exists PATH");
    // Here a path that finds nothing is an ordinary "false", so a script can test for absence
    // without adding to the error count.
    return CommandResult::Ok(engine_.Find(a[0]) ? "true" : "false");
  });
  AddCommand("scene", "scene", [this](const Args&) { return CommandResult::Ok(engine_.sceneName()); });
  AddCommand("load", "load SCENE", [this](const Args& a) {
    if (a.size() != 1) return Usage("load SCENE");
    engine_.LoadScene(a[0]);
    // One frame is run before the scene name is compared, and that name, rather than LoadScene
    // itself, decides the answer.
    frames_.run(1);
    if (engine_.sceneName() != a[0]) return CommandResult::Error("scene '" + a[0] + "' did not load");
    return CommandResult::Ok(a[0]);
  });
  AddCommand("timescale", "timescale", [this](const Args&) {
    return CommandResult::Ok(fmt::format("{}", engine_.time().timeScale()));
  });
  AddCommand("time", "time", [this](const Args&) {
    return CommandResult::Ok(fmt::format("frame {} realtime {:.3f}", engine_.time().frameCount(),
                                         engine_.time().realtimeSinceStartup()));
  });
  AddCommand("wait-scene", "wait-scene NAME [MAX_SECONDS]", [this](const Args& a) {
    double maxSeconds;
    if (a.empty() || a.size() > 2 || !WaitLimit(a, maxSeconds)) return Usage("wait-scene NAME [MAX_SECONDS]");
    if (maxSeconds > kMaxSeconds) return TooLong("wait-scene");
    double start = engine_.time().realtimeSinceStartup();
    // The scene is tested before the first frame, so a scene that is already there answers at
    // once. A limit of 0 runs no frame and makes the command a plain check.
    while (engine_.sceneName() != a[0] && !engine_.quitRequested() &&
           engine_.time().realtimeSinceStartup() - start < maxSeconds)
      frames_.run(1);
    // The name is tested again instead of asking why the loop stopped, so a scene that arrives in
    // the very last frame still counts.
    if (engine_.sceneName() != a[0])
      return CommandResult::Error(fmt::format("scene '{}' not loaded after {} s (scene is '{}')", a[0], maxSeconds,
                                              engine_.sceneName()));
    return CommandResult::Ok(fmt::format("{} at {:.3f}", a[0], engine_.time().realtimeSinceStartup()));
  });
  // Runs frames until the object at PATH is shown (a dialog opening, a level's finish). The limit
  // is real seconds, so a dialog that slows the game does not stretch it.
  AddCommand("wait-active", "wait-active PATH [MAX_SECONDS]", [this](const Args& a) {
    double maxSeconds;
    if (a.empty() || a.size() > 2 || !WaitLimit(a, maxSeconds)) return Usage("wait-active PATH [MAX_SECONDS]");
    if (maxSeconds > kMaxSeconds) return TooLong("wait-active");
    // Looks the path up afresh after each frame: the object may be created, destroyed or replaced
    // with its scene while the frames run, so no pointer is kept between them.
    auto shown = [&] {
      GameObject* o = engine_.Find(a[0]);
      return o && o->ActiveInHierarchy();
    };
    double start = engine_.time().realtimeSinceStartup();
    // A quit request ends the wait as well, since the object may then never appear; the answer is
    // an error unless it is shown by then.
    while (!shown() && !engine_.quitRequested() && engine_.time().realtimeSinceStartup() - start < maxSeconds)
      frames_.run(1);
    if (!shown())
      return CommandResult::Error(fmt::format("'{}' not active after {} s (scene is '{}')", a[0], maxSeconds,
                                              engine_.sceneName()));
    return CommandResult::Ok(fmt::format("{} at {:.3f}", a[0], engine_.time().realtimeSinceStartup()));
  });
  AddCommand("field", "field PATH COMPONENT FIELD", [this](const Args& a) {
    if (a.size() != 3) return Usage("field PATH COMPONENT FIELD");
    GameObject* o = engine_.Find(a[0]);
    if (!o) return CommandResult::Error("no object at '" + a[0] + "'");
    for (auto& c : o->components()) {
      // Skips components that are no longer alive or have no type information. The first one left
      // with the right type name settles the answer, so a second component of that type on the
      // same object is not reached.
      if (!c->IsAlive() || !c->type() || c->type()->name != a[1]) continue;
      const FieldInfo* f = c->type()->FindField(a[2]);
      if (!f) return CommandResult::Error(a[1] + " has no field '" + a[2] + "'");
      // The value is written as JSON, so a string comes back in quotes and a line break inside it
      // as \n, which keeps the answer on one line.
      return CommandResult::Ok(f->write(*c).dump());
    }
    return CommandResult::Error("'" + a[0] + "' has no " + a[1]);
  });
}

}  // namespace hw
