/*
 * Checks that NativeCall sends each operation to the activity the player class names at that
 * moment, and that a failed call neither throws nor leaves a reference behind. The fixture
 * installs an in-process interop whose two activity classes log into one shared list, so a test
 * reads both the target and the order from it. TearDown uninstalls the interop, so later tests
 * start without a host.
 */
#include "shared/AndroidCaller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/android/HostInterop.h"
#include "platform/android/InProcessInterop.h"

namespace hw {
namespace {

using AndroidCaller::NativeCall;

TEST(AndroidCallerTest, WithoutAHostEveryCallIsANoOp) {
  ClearHostInterop();
  NativeCall::Call("levelsclosed");
  NativeCall::CallArg("opensocial", "facebook");
  SUCCEED() << "both returned; the caller's next step runs";
}

class AndroidCallerHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    interop = std::make_shared<InProcessInterop>();
    for (const char* cls : {"ActivityA", "ActivityB"}) {
      InProcessClass& a = interop->DefineClass(cls);
      // The lambdas copy tag because they run long after this iteration's local is gone.
      std::string tag = cls;
      a.DefineStatic("start", [this, tag] { calls.push_back(tag + " start"); });
      a.DefineStatic("opensocial", [this, tag](const std::string& s) { calls.push_back(tag + " opensocial " + s); });
      a.DefineStatic("levelsclosed", [this, tag]() -> void {
        // Logged before the throw, so a test can tell a call that failed inside the host from one
        // that never arrived.
        calls.push_back(tag + " levelsclosed");
        throw std::runtime_error("host failed");
      });
    }
    Player().SetStaticObject("currentActivity", "ActivityA");
    SetHostInterop(interop, "Player");
  }
  void TearDown() override { ClearHostInterop(); }
  InProcessClass& Player() { return interop->DefineClass("Player"); }

  std::shared_ptr<InProcessInterop> interop;
  std::vector<std::string> calls;
};

TEST_F(AndroidCallerHostTest, BothShapesReachTheCurrentActivity) {
  NativeCall::Call("start");
  NativeCall::CallArg("opensocial", "twitter");
  EXPECT_EQ(calls, (std::vector<std::string>{"ActivityA start", "ActivityA opensocial twitter"}));
  EXPECT_EQ(interop->liveRefs(), 0);
}

TEST_F(AndroidCallerHostTest, FailuresAreDroppedAndReleaseTheirReferences) {
  NativeCall::Call("levelsclosed");  // throws in the host
  NativeCall::Call("nosuchoperation");
  // start is defined only without an argument, so this call finds no match and logs nothing.
  NativeCall::CallArg("start", "unexpected");
  EXPECT_EQ(interop->liveRefs(), 0);
  Player().SetStaticObject("currentActivity", "");  // no activity running
  NativeCall::Call("start");
  SetHostInterop(interop, "NoSuchPlayer");
  NativeCall::Call("start");
  EXPECT_EQ(interop->liveRefs(), 0);
  // Of the five calls, only the throwing one got as far as a host method.
  EXPECT_EQ(calls, (std::vector<std::string>{"ActivityA levelsclosed"}));
}

TEST_F(AndroidCallerHostTest, TheActivityIsLookedUpAtEveryCall) {
  NativeCall::Call("start");
  Player().SetStaticObject("currentActivity", "ActivityB");  // the host recreated its activity
  NativeCall::Call("start");
  EXPECT_EQ(calls, (std::vector<std::string>{"ActivityA start", "ActivityB start"}));
}

}  // namespace
}  // namespace hw
