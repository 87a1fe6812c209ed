/*
 * Exercises an interop that serves Java-style calls from C++ lambdas, with no JVM involved. SetUp
 * defines an "Activity" class with static methods and a "Player" class whose static field points
 * to it. The tests fetch the activity through that field, call methods by name, and compare the
 * log that the lambdas write. Failed lookups and calls show up as null references or false, not as
 * exceptions.
 */
#include "platform/android/InProcessInterop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace hw {
namespace {

class InProcessInteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InProcessClass& activity = interop.DefineClass("Activity");
    activity.DefineStatic("start", [this] { calls.push_back("start"); });
    activity.DefineStatic("opensocial", [this](const std::string& a) { calls.push_back("opensocial " + a); });
    activity.DefineStatic("fails", [this]() -> void {
      calls.push_back("fails");
      throw std::runtime_error("host failed");
    });
    interop.DefineClass("Player").SetStaticObject("currentActivity", "Activity");
  }

  // Follows the same two steps as a host call, first the class and then its static field, and
  // gives null if the first step fails.
  JavaRefPtr Activity() {
    JavaRefPtr player = interop.OpenClass("Player");
    return player ? interop.GetStaticObject(*player, "currentActivity") : nullptr;
  }

  InProcessInterop interop;
  std::vector<std::string> calls;
};

TEST_F(InProcessInteropTest, CallsStaticMethodsByNameAndShape) {
  JavaRefPtr activity = Activity();
  ASSERT_TRUE(activity);
  const std::string arg = "facebook";
  EXPECT_TRUE(interop.CallStaticVoid(*activity, "start", nullptr));
  EXPECT_TRUE(interop.CallStaticVoid(*activity, "opensocial", &arg));
  EXPECT_FALSE(interop.CallStaticVoid(*activity, "start", &arg)) << "start takes no argument";
  EXPECT_FALSE(interop.CallStaticVoid(*activity, "opensocial", nullptr)) << "opensocial takes one";
  EXPECT_FALSE(interop.CallStaticVoid(*activity, "missing", nullptr));
  EXPECT_FALSE(interop.CallStaticVoid(*activity, "fails", nullptr)) << "a throwing method is a failed call";
  // "fails" is logged because its lambda records the call before throwing. The wrong shapes and
  // the unknown name leave no entry, so no lambda ran for them.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "opensocial facebook", "fails"}));
}

TEST_F(InProcessInteropTest, MissingClassesAndFieldsGiveNullAndEveryRefIsReleased) {
  EXPECT_FALSE(interop.OpenClass("Nope"));
  JavaRefPtr player = interop.OpenClass("Player");
  ASSERT_TRUE(player);
  EXPECT_FALSE(interop.GetStaticObject(*player, "noSuchField"));
  interop.DefineClass("Player").SetStaticObject("currentActivity", "");
  EXPECT_FALSE(interop.GetStaticObject(*player, "currentActivity")) << "a null activity";
  // The field now names a class that DefineClass never created, which must also give null.
  interop.DefineClass("Player").SetStaticObject("currentActivity", "Undefined");
  EXPECT_FALSE(interop.GetStaticObject(*player, "currentActivity"));
  // The one live reference is the player still held here; the failed lookups above added nothing
  // to the count.
  EXPECT_EQ(interop.liveRefs(), 1);
  player.reset();
  EXPECT_EQ(interop.liveRefs(), 0);
}

}  // namespace
}  // namespace hw
