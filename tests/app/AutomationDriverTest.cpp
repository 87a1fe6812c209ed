// The automation driver's line protocol.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/AutomationDriver.h"
#include "app/ScriptLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

using namespace hw;

namespace {

// Gives the script commands something to act on: `call` finds Open and Say by the names registered
// in Describe, and `field` reads `opened` the same way. `word` is not registered, so the tests
// read it straight from the pointer.
class Door : public Component {
 public:
  int opened = 0;
  std::string word;
  void Open() { ++opened; }
  void Say(const std::string& w) { word = w; }
  static void Describe(TypeBuilder& t) { t.Field("opened", &Door::opened).Op("Open", &Door::Open).Op("Say", &Door::Say); }
};

// Shows its object's first child once `frames` updates have run.
class LateReveal : public Component {
 public:
  int frames = 3;
  void Update() override {
    // The count drops before it is compared, so with frames = 3 the values are 2, 1, 0 and the
    // child appears in the third update. Later updates go below zero and do nothing. The object
    // needs its first child by that third update, because GetChild(0) is used unchecked.
    if (--frames == 0) gameObject()->transform().GetChild(0)->gameObject()->SetActive(true);
  }
  static void Describe(TypeBuilder& t) { t.Field("frames", &LateReveal::frames); }
};

// The driver does not step the engine itself here: it is handed two callbacks, one for a count of
// frames and one for seconds. `engine` is declared before `driver` because members are built in
// that order and the driver takes a reference to it; it also outlives the driver on the way out.
struct DriverFixture : ::testing::Test {
  DriverFixture() : driver(engine, {[this](int n) { engine.RunFrames(n); }, [this](double s) { engine.RunFor(s); }}) {
    TypeRegistry::Global().Register<Door>("Door");
    GameObject* o = engine.CreateObject("Door");
    door = o->AddComponent<Door>();
    // An inactive child gives `active Door/Hidden` a real object to answer false for, which
    // differs from the error for a path that leads nowhere.
    GameObject* hidden = engine.CreateObject("Hidden", o);
    hidden->SetActive(false);
  }
  Engine engine;
  AutomationDriver driver;
  Door* door;
};

}  // namespace

// Blanks separate words, quotes keep blanks inside a word, and a backslash in quotes escapes a
// quote or another backslash. An empty pair of quotes still counts as a word, while an empty or
// comment-only line is valid with no words. An unclosed quote drops the words already read, so a
// half-parsed command cannot run.
TEST(ScriptLine, SplitsWordsQuotesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
    bool ok;
  } cases[] = {
      {"frames 10", {"frames", "10"}, true},
      {"  tap   \"Canvas/Play Button\"  # press play", {"tap", "Canvas/Play Button"}, true},
      {R"(call Gift SetData "a<->b \"q\" \\ end")", {"call", "Gift", "SetData", R"(a<->b "q" \ end)"}, true},
      {"# only a comment", {}, true},
      {"", {}, true},
      {"call \"unclosed", {}, false},
      {"say \"\"", {"say", ""}, true},
  };
  for (auto& c : cases) {
    ScriptLine l = ParseScriptLine(c.line);
    EXPECT_EQ(l.ok(), c.ok) << c.line;
    EXPECT_EQ(l.words, c.words) << c.line;
  }
}

// Fourteen lines go in and thirteen answers come out, because the blank line gets none. Frames
// last 1/60 s, so the 3 frames take 0.05 s and `seconds 0.5` brings the clock to the 0.550 in its
// answer.
TEST_F(DriverFixture, EachCommandAnswersOneLine) {
  std::istringstream script(
      "frames 3\n"
      "\n"
      "active Door\n"
      "active Door/Hidden\n"
      "call Door Open\n"
      "call Door Say \"two words\"\n"
      "field Door Door opened\n"
      "timescale\n"
      "seconds 0.5\n"
      "bogus 1\n"
      "active Nowhere\n"
      "frames many\n"
      "key Escape down\n"
      "key Nokey down\n");
  std::ostringstream out;
  Debug::SetStderr(false);
  int errors = driver.Run(script, out);
  Debug::SetStderr(true);
  EXPECT_EQ(out.str(),
            "ok frame 3\n"
            "ok true\n"
            "ok false\n"
            "ok\n"
            "ok\n"
            "ok 1\n"
            "ok 1\n"
            "ok 0.550\n"
            "error: unknown command 'bogus' (try help)\n"
            "error: no object at 'Nowhere'\n"
            "error: usage: frames N\n"
            "ok\n"
            "error: unknown key 'Nokey'\n");
  // The four are the unknown command, the missing object, the unreadable count and the unknown
  // key. None of them stops the script: `key Escape down` still works after three of them.
  EXPECT_EQ(errors, 4);
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(door->word, "two words");
  // No `key Escape up` was sent, so the key stays held in the injected state after the script has
  // ended.
  EXPECT_TRUE(engine.injectedInput()->state.keys.test(static_cast<size_t>(Key::Escape)));
}

// Numbers that would hang the run or overflow the clock are refused before any frame runs.
TEST_F(DriverFixture, RefusesEndlessAndNonFiniteTimes) {
  // The frame cap is the day at 60 frames a second: 86400 * 60 = 5184000. The seconds form and
  // both wait commands share it, so `seconds 86400.5`, which would need 5184030 frames, gets this
  // answer too.
  const std::string tooLong = "at most 5184000 frames (86400 s, a day of game time) per command";
  struct Case {
    const char* line;
    std::string answer;
  } cases[] = {
      {"seconds nan", "error: usage: seconds S"},
      {"seconds inf", "error: usage: seconds S"},
      {"seconds 1e300", "error: usage: seconds S"},
      {"seconds 86400.5", "error: seconds: " + tooLong},
      {"frames 4294967297", "error: frames: " + tooLong},
      {"frames 99999999999999999999", "error: usage: frames N"},
      {"wait-scene Elsewhere inf", "error: usage: wait-scene NAME [MAX_SECONDS]"},
      {"wait-scene Elsewhere -1", "error: usage: wait-scene NAME [MAX_SECONDS]"},
      {"wait-scene Elsewhere 1e9", "error: wait-scene: " + tooLong},
      {"wait-active Door inf", "error: usage: wait-active PATH [MAX_SECONDS]"},
      {"wait-active Door -1", "error: usage: wait-active PATH [MAX_SECONDS]"},
      {"wait-active Door 1e9", "error: wait-active: " + tooLong},
      {"axis Horizontal nan", "error: usage: axis NAME VALUE"},
      {"pointer 1e300 0 down", "error: usage: pointer X Y down|up"},
  };
  for (auto& c : cases) EXPECT_EQ(driver.RunLine(c.line), c.answer) << c.line;
  // The frame count covers the whole table: had one refused line run even a single frame first, it
  // would no longer be zero.
  EXPECT_EQ(engine.time().frameCount(), 0);
}

// Fingers go down, move and lift by id, beside each other; a lifted finger is seen for one frame.
TEST_F(DriverFixture, FingersAreTrackedByTheirIds) {
  // The rows build on each other, since the fingers stay down from one row to the next; they
  // cannot be reordered or run alone.
  struct Step {
    const char* line;
    const char* answer;
    std::vector<Touch> seen;  // the fingers of the next frame
  } steps[] = {
      {"finger 0 100 200 down", "ok", {{0, {100, 200}, Touch::Phase::Began}}},
      {"finger 7 300 40 down", "ok", {{0, {100, 200}, Touch::Phase::Stationary}, {7, {300, 40}, Touch::Phase::Began}}},
      {"finger 0 110 200 move", "ok", {{0, {110, 200}, Touch::Phase::Moved}, {7, {300, 40}, Touch::Phase::Stationary}}},
      {"finger 7 300 40 up", "ok", {{0, {110, 200}, Touch::Phase::Stationary}, {7, {300, 40}, Touch::Phase::Ended}}},
      {"finger -1 0 0 down", "error: usage: finger ID X Y down|move|up", {{0, {110, 200}, Touch::Phase::Stationary}}},
      {"finger 2 0 0 press", "error: usage: finger ID X Y down|move|up", {{0, {110, 200}, Touch::Phase::Stationary}}},
      {"finger 2 nan 0 down", "error: usage: finger ID X Y down|move|up", {{0, {110, 200}, Touch::Phase::Stationary}}},
  };
  // One frame per command makes each phase visible once: finger 0 is Began in the first row and
  // Stationary in the second because nothing moved it. Finger 7 is Ended in the fourth row and
  // gone from the fifth. The three refused lines neither add a finger nor disturb finger 0.
  for (auto& step : steps) {
    EXPECT_EQ(driver.RunLine(step.line), step.answer) << step.line;
    engine.RunFrames(1);
    const auto& fingers = engine.input().touches();
    // This has to stop the test on a mismatch, because the loop below indexes `step.seen` by the
    // size of the other list.
    ASSERT_EQ(fingers.size(), step.seen.size()) << step.line;
    for (size_t i = 0; i < fingers.size(); ++i) {
      EXPECT_EQ(fingers[i].id, step.seen[i].id) << step.line;
      EXPECT_EQ(fingers[i].position, step.seen[i].position) << step.line;
      EXPECT_EQ(fingers[i].phase, step.seen[i].phase) << step.line;
    }
  }
}

TEST_F(DriverFixture, QuitStopsTheScriptAndExtensionsAddCommands) {
  // The handler gets the words after the command name, so `hello you` arrives as one argument. It
  // returns only its own text; the driver puts the leading "ok" before it.
  driver.AddCommand("hello", "hello NAME", [](const AutomationDriver::Args& a) {
    return a.size() == 1 ? CommandResult::Ok("hi " + a[0]) : CommandResult::Error("usage: hello NAME");
  });
  std::istringstream script("hello you\nquit\nhello again\n");
  std::ostringstream out;
  // `quit` is itself answered, then the script ends without reading `hello again` as a command.
  // That is an ordinary stop, so no error is counted.
  EXPECT_EQ(driver.Run(script, out), 0);
  EXPECT_EQ(out.str(), "ok hi you\nok\n");
}

TEST_F(DriverFixture, WaitActiveRunsFramesUntilTheObjectShowsOrTheRealTimeLimit) {
  TypeRegistry::Global().Register<LateReveal>("LateReveal");
  GameObject* box = engine.CreateObject("Box");
  engine.CreateObject("Lid", box)->SetActive(false);
  // Added after Lid exists, so that the reveal finds a first child when its count runs out.
  box->AddComponent<LateReveal>();
  engine.CreateObject("Never")->SetActive(false);
  engine.time().SetTimeScale(0.05f);  // a finish dialog's slow motion does not stretch the limit
  // Three frames of 1/60 s give 0.050 in real time. Measured in game time at this scale they would
  // come to only 0.0025.
  EXPECT_EQ(driver.RunLine("wait-active Box/Lid 5"), "ok Box/Lid at 0.050");
  // Door is active already, so the answer comes without running a frame and shows the same time as
  // the line before.
  EXPECT_EQ(driver.RunLine("wait-active Door"), "ok Door at 0.050");
  EXPECT_EQ(driver.RunLine("wait-active Never 0.5"), "error: 'Never' not active after 0.5 s (scene is '')");
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 0.55, 0.02);
  // A path with no object is waited for like an inactive one and ends in the same message, unlike
  // `active`, which reports the missing object at once. The rfind with position 0 compares only
  // the start of the answer.
  EXPECT_EQ(driver.RunLine("wait-active Nowhere 0.1").rfind("error: 'Nowhere' not active", 0), 0u);
  EXPECT_EQ(driver.RunLine("wait-active"), "error: usage: wait-active PATH [MAX_SECONDS]");
}

// A line over the cap is answered with an error that quotes only its start, and the script goes on.
TEST_F(DriverFixture, ALineOverTheCapIsRefusedWithoutEchoingIt) {
  // The prefix is 14 bytes, so this line is 14 over the cap. The next one pads its own 14-byte
  // command with cap - 14 spaces and lands exactly on the cap, which is still allowed.
  const std::string huge = "call Door Say " + std::string(AutomationDriver::kMaxLineBytes, 'x');
  const std::string atTheCap = "call Door Open" + std::string(AutomationDriver::kMaxLineBytes - 14, ' ');
  std::istringstream script("call Door Open\n" + huge + "\n" + atTheCap + "\ncall Door Open");  // the last unended
  std::ostringstream out;
  EXPECT_EQ(driver.Run(script, out), 1);
  EXPECT_EQ(out.str(),
            "ok\n"
            "error: line 2 is longer than 65536 bytes, not run (it starts \"call Door Say xxxxxxxxxxxxxxxxxx\")\n"
            "ok\n"
            "ok\n");
  // The three openings come from the first line, the line exactly at the cap and the last line,
  // which runs although no newline ends it. The refused line left `word` untouched and counts as a
  // command error, not as a failure of the run.
  EXPECT_EQ(door->opened, 3);
  EXPECT_EQ(door->word, "");
  EXPECT_EQ(driver.failure(), "");
}

// A run that did not do all the script says has failed, whatever the answers were.
TEST_F(DriverFixture, ARunCutShortOrUnwritableIsAFailure) {
  struct Case {
    const char* script;
    // With readsAhead the driver may look through the rest of the script once the game has ended,
    // to see whether commands are left. Blank lines and comments do not count as such, and a stop
    // by the script's own `quit` is no failure.
    bool readsAhead;
    bool writable;
    const char* failure;
  } cases[] = {
      {"call Door Open\nend\ncall Door Open\n", true, true,
       "the game ended after line 2; the commands after it did not run"},
      {"end\n\n# nothing more to do\n", true, true, ""},
      {"call Door Open\nquit\ncall Door Open\n", true, true, ""},
      {"end\ncall Door Open\n", false, true, ""},  // a live pipe is not read past the end
      {"call Door Open\ncall Door Open\n", true, false, "the answer to line 1 could not be written"},
  };
  for (const Case& c : cases) {
    // Each case needs its own engine, since a quit request from one would carry into the next.
    Engine fresh;
    AutomationDriver d(fresh, {[&fresh](int n) { fresh.RunFrames(n); }, [&fresh](double s) { fresh.RunFor(s); }});
    d.AddCommand("end", "end", [&fresh](const AutomationDriver::Args&) {
      fresh.Quit();
      return CommandResult::Ok();
    });
    fresh.CreateObject("Door")->AddComponent<Door>();
    std::istringstream script(c.script);
    std::ostringstream out;
    // With badbit set beforehand every write fails, so the very first answer is already lost.
    if (!c.writable) out.setstate(std::ios::badbit);
    // Run returns just the number of error answers, and that is zero even when the run was cut
    // short. A caller has to look at failure() as well.
    EXPECT_EQ(d.Run(script, out, c.readsAhead), 0) << c.script;
    EXPECT_EQ(d.failure(), c.failure) << c.script;
  }
}

// A stream that breaks while it is read (a folder opened as a file does) fails the run.
TEST_F(DriverFixture, AScriptThatCannotBeReadIsAFailure) {
  // The istream catches what its buffer throws and sets badbit, so to a reading loop this looks
  // much like the end of the input. The driver has to tell the two apart, or a broken script would
  // pass as an empty one.
  struct Breaking : std::streambuf {
    int_type underflow() override { throw std::ios_base::failure("read error"); }
  } broken;
  std::istream script(&broken);
  std::ostringstream out;
  EXPECT_EQ(driver.Run(script, out), 0);
  EXPECT_EQ(driver.failure(), "the script could not be read");
}
