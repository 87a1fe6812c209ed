// Operations called by name: host messages and UI bindings.
#include <gtest/gtest.h>

#include <thread>

#include "CoreTestTypes.h"
#include "platform/core/Log.h"

using namespace hw;
using namespace hw::test;

// Two objects share the name Host, and the inactive one is created first, so delivery has to skip
// it instead of taking the first name match. The thread is joined before the frame runs, so all
// three messages are already queued and their order is fixed.
TEST(Messages, QueuedFromAnyThreadAndDeliveredBetweenFramesToTheFirstActiveObject) {
  CoreFixture f;
  Engine& e = f.engine;
  GameObject* hidden = e.CreateObject("Host");
  auto* hiddenK = hidden->AddComponent<Kitchen>();
  hidden->SetActive(false);
  GameObject* shown = e.CreateObject("Host");
  shown->AddComponent<Recorder>();  // no such operation: skipped
  auto* k = shown->AddComponent<Kitchen>();

  std::thread t([&] {
    e.SendMessage("Host", "Say", Arg::String("ünïcode"));
    // The text "41" is converted to the operation's number parameter, which is why the call is
    // recorded as Add:41.
    e.SendMessage("Host", "Add", Arg::String("41"));
    e.SendMessage("Host", "Ping");
  });
  t.join();
  EXPECT_TRUE(k->calls.empty());  // nothing runs outside the frame
  e.RunFrames(1);
  EXPECT_EQ(k->calls, (std::vector<std::string>{"Say:ünïcode", "Add:41", "Ping"}));
  EXPECT_TRUE(hiddenK->calls.empty());
}

TEST(Messages, UnknownTargetsAndUnusableArgumentsAreLoggedAndDropped) {
  CoreFixture f;
  Engine& e = f.engine;
  auto* k = e.CreateObject("Host")->AddComponent<Kitchen>();
  LogCapture log(false);
  // Silences the expected errors on stderr while the capture still collects them. The switch is
  // static and would outlast this test, so it is turned back on below.
  Debug::SetStderr(false);
  e.SendMessage("Nobody", "Ping");
  e.SendMessage("Host", "Missing");
  e.SendMessage("Host", "Add", Arg::String("not a number"));
  e.SendMessage("Host", "Take", Arg::String("x"));
  e.SendMessage("Host", "Add", Arg::String("1e12"));  // beyond a 32-bit int: refused, not wrapped
  e.RunFrames(1);
  Debug::SetStderr(true);
  EXPECT_TRUE(k->calls.empty());
  EXPECT_TRUE(log.Contains("no active object named 'Nobody'"));
  EXPECT_TRUE(log.Contains("has no component with that operation"));
  EXPECT_TRUE(log.Contains("unusable argument \"not a number\""));
  // Five messages were sent and each is dropped with a single line.
  EXPECT_EQ(log.lines().size(), 5u);
}

TEST(Messages, ObjectArgumentsReachObjectOperations) {
  CoreFixture f;
  Engine& e = f.engine;
  auto* k = e.CreateObject("Host")->AddComponent<Kitchen>();
  GameObject* cargo = e.CreateObject("Cargo");
  // DeliverMessage runs the operation at once and reports whether it did, so no frame is needed
  // before the check.
  ASSERT_TRUE(e.DeliverMessage("Host", "Take", Arg::Of(cargo)));
  EXPECT_EQ(k->calls, (std::vector<std::string>{"Take:Cargo"}));
}
