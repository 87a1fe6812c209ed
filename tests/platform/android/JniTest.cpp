// The JNI backend against a real JVM: the host bridge's calls into Java and the host's messages back.
// One JVM per process, so every JNI test lives in this binary.
#include <jni.h>

#include <gtest/gtest.h>

#include <string>

#include "TestJvm.h"
#include "platform/android/HostInterop.h"
#include "platform/android/HostMessages.h"
#include "platform/android/JniInterop.h"
#include "platform/android/Utf16.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "shared/AndroidCaller.h"

// The JVM raises SIGSEGV on purpose (implicit null checks) and keeps its memory to the end.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
// LeakSanitizer reads this list, one pattern per line. Leaks whose stack passes through these two
// libraries are ignored, while those of the code under test are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjli.so\n"; }

namespace hw {
namespace {

using AndroidCaller::NativeCall;

// Holds the VM together with the reason it could not start, so that tests can print that reason in
// their failure message.
struct Jvm {
  JavaVM* vm = nullptr;
  std::string why;
  Jvm() { vm = test::SharedTestJvm(&why); }
};

// Initialized on first use and then kept, so a failed start is not tried again and later tests
// report the same reason.
Jvm& TheJvm() {
  static Jvm jvm;
  return jvm;
}

// A scene component that takes the host's entry points.
struct EntryPoints : Component {
  // Counts calls instead of setting a flag, so a message delivered twice would be noticed.
  int closeAd = 0;
  std::vector<std::string> data;
  void CloseAd() { ++closeAd; }
  void SetData(std::string text) { data.push_back(std::move(text)); }
  static void Describe(TypeBuilder& t) { t.Op("CloseAd", &EntryPoints::CloseAd).Op("SetData", &EntryPoints::SetData); }
};

class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Jvm& jvm = TheJvm();
    // The build found a JDK, so a JVM that does not start is a fault, not a reason to skip.
    if (!jvm.vm) FAIL() << "no JVM could be started (" << jvm.why << "): the build found a JDK, so the JNI tests must run";
    void* e = nullptr;
    // GetEnv succeeds only on a thread attached to the VM. The thread that created the VM is
    // attached already, so the tests need no attach call of their own.
    ASSERT_EQ(jvm.vm->GetEnv(&e, JNI_VERSION_1_6), JNI_OK);
    env = static_cast<JNIEnv*>(e);
    SetHostInterop(MakeJniInterop(jvm.vm), "haulwaytest.TestPlayer");
    // The Java classes keep their static state for the life of the VM. Restoring the activity and
    // discarding its recorded calls undoes whatever an earlier test left behind.
    CallStatic("haulwaytest/TestPlayer", "restoreActivity");
    TakeCalls();
  }
  void TearDown() override { ClearHostInterop(); }

  // The ASSERT macros leave just this helper, not the calling test, so the caller carries on after
  // a failure here.
  void CallStatic(const char* cls, const char* method) {
    jclass c = env->FindClass(cls);
    ASSERT_NE(c, nullptr);
    env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, "()V"));
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(c);
  }

  // Goes through UTF-16 because JNI's modified UTF-8 encodes NUL as two bytes and a character
  // beyond U+FFFF as two separate surrogates, which would not compare equal to ordinary UTF-8. The
  // local reference stays with the caller.
  std::string ToUtf8(jstring s) {
    std::u16string text(static_cast<size_t>(env->GetStringLength(s)), u'\0');
    env->GetStringRegion(s, 0, static_cast<jsize>(text.size()), reinterpret_cast<jchar*>(text.data()));
    return Utf16ToUtf8(text);
  }

  // Gives the caller a new local reference. The length is passed explicitly, so an embedded NUL
  // does not cut the text short.
  jstring NewString(const std::string& utf8) {
    std::u16string text = Utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  }

  // The host operations the test activity saw since the last look.
  std::string TakeCalls() {
    jclass c = env->FindClass("haulwaytest/TestActivity");
    jmethodID take = env->GetStaticMethodID(c, "takeCalls", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, take));
    std::string calls = ToUtf8(s);
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(c);
    return calls;
  }

  JNIEnv* env = nullptr;
};

TEST_F(JniHostTest, BothCallShapesReachTheActivitysStaticMethods) {
  NativeCall::Call("start");
  NativeCall::CallArg("opensocial", "facebook");
  NativeCall::Call("garageopened");
  // The brackets hold the argument's code points in hex, as Java saw them: "facebook" begins with
  // f = 66 and a = 61. This shows an encoding error even where the printed text looks right.
  EXPECT_EQ(TakeCalls(), "start\nopensocial:facebook [66 61 63 65 62 6F 6F 6B]\ngarageopened");
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHostTest, TheArgumentArrivesAsTheSameCharacters) {
  struct Case {
    std::string utf8, codePoints;
  };
  // The expected code points are whole characters, not UTF-16 units: the truck is the pair D83D
  // DE9A in Java but must be listed as 1F69A. The NUL case gives its length, 3, because a plain
  // literal would end after the "a".
  const Case cases[] = {
      {"", ""},
      {"Grüße", "47 72 FC DF 65"},
      {"日本", "65E5 672C"},
      {"go 🚚", "67 6F 20 1F69A"},             // beyond U+FFFF: a surrogate pair in Java
      {std::string("a\0b", 3), "61 0 62"},  // an embedded NUL survives
  };
  for (const Case& c : cases) {
    NativeCall::CallArg("opensocial", c.utf8);
    EXPECT_EQ(TakeCalls(), "opensocial:" + c.utf8 + " [" + c.codePoints + "]") << c.codePoints;
  }
}

TEST_F(JniHostTest, AThrowingHostMethodDoesNotStopTheCaller) {
  NativeCall::Call("levelsclosed");
  EXPECT_FALSE(env->ExceptionCheck()) << "the host's exception is cleared";
  NativeCall::Call("start");  // the caller's next step
  // The throwing operation is in the log too, so the call did reach the activity and failed there.
  EXPECT_EQ(TakeCalls(), "levelsclosed\nstart");
}

TEST_F(JniHostTest, WhatTheHostDoesNotHaveIsDroppedQuietly) {
  NativeCall::Call("nosuchoperation");
  NativeCall::CallArg("start", "an argument start does not take");
  NativeCall::Call("opensocial");  // takes one, given none
  NativeCall::Call("exit");        // not static
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(TakeCalls(), "");
  NativeCall::Call("start");
  EXPECT_EQ(TakeCalls(), "start");
}

TEST_F(JniHostTest, AMissingPlayerClassFieldOrActivityIsDroppedQuietly) {
  // The names cover a class that does not exist, one that exists without the needed field, an
  // empty name, and one with an embedded NUL. The last is 24 characters long and would become the
  // valid "haulwaytest.TestPlayer" if it were cut after 22, so it must be rejected whole.
  const std::string players[] = {"haulwaytest.NoSuchPlayer", "java.lang.Object", "",
                                 std::string("haulwaytest.TestPlayer\0x", 24)};
  for (const std::string& player : players) {
    SetHostInterop(MakeJniInterop(TheJvm().vm), player);
    NativeCall::Call("start");
    EXPECT_FALSE(env->ExceptionCheck()) << player;
  }
  SetHostInterop(MakeJniInterop(TheJvm().vm), "haulwaytest.TestPlayer");
  CallStatic("haulwaytest/TestPlayer", "clearActivity");
  NativeCall::Call("start");
  EXPECT_FALSE(env->ExceptionCheck());
  // Nothing has emptied the log since SetUp, so this also proves that none of the four bad names
  // in the loop reached the activity.
  EXPECT_EQ(TakeCalls(), "");
  // Looked up afresh at every call: the activity is back, and so are the calls.
  CallStatic("haulwaytest/TestPlayer", "restoreActivity");
  NativeCall::Call("start");
  EXPECT_EQ(TakeCalls(), "start");
}

TEST_F(JniHostTest, AnExceptionLeftPendingBeforeTheCallIsCleared) {
  // JNI allows very few calls while an exception is pending, so the bridge has to clear it before
  // its own class lookup; otherwise "start" would not arrive.
  jclass c = env->FindClass("haulwaytest/NoSuchClass");  // leaves NoClassDefFoundError pending
  EXPECT_EQ(c, nullptr);
  ASSERT_TRUE(env->ExceptionCheck());
  NativeCall::Call("start");
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(TakeCalls(), "start");
}

class JniMessageTest : public JniHostTest {
 protected:
  void SetUp() override {
    JniHostTest::SetUp();
    if (IsSkipped()) return;
    types.Register<EntryPoints>("EntryPoints");
    EngineConfig config;
    config.types = &types;
    engine = std::make_unique<Engine>(config);
    GameObject* o = engine->CreateObject("LoadingStart");
    // The cast is valid because the type looked up by this name was registered as EntryPoints just
    // above.
    target = static_cast<EntryPoints*>(o->AddComponent(*types.Find("EntryPoints")));
    SetHostMessageTarget(engine.get());
    ASSERT_TRUE(RegisterBridgeNatives(env));
  }
  // The target is cleared before the engine member is destroyed, which happens after TearDown, so
  // no message can be queued to an engine that is gone.
  void TearDown() override {
    SetHostMessageTarget(nullptr);
    JniHostTest::TearDown();
  }

  // The parameter "how" names the static TestHost method to use: "send" calls from this thread,
  // "sendFromThread" from another one. A null arg is passed on as a Java null, which is not the
  // same as an empty string.
  void Send(const char* how, const char* object, const char* method, const char* arg) {
    jclass c = env->FindClass("haulwaytest/TestHost");
    ASSERT_NE(c, nullptr);
    jmethodID m = env->GetStaticMethodID(c, how, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    jstring o = NewString(object), op = NewString(method), a = arg ? NewString(arg) : nullptr;
    env->CallStaticVoidMethod(c, m, o, op, a);
    EXPECT_FALSE(env->ExceptionCheck());
    env->ExceptionClear();
    // Test code does not return to Java, so the VM would not free these local references by itself
    // after the call. A null arg made no reference and is skipped.
    for (jobject r : {jobject(c), jobject(o), jobject(op), jobject(a)})
      if (r) env->DeleteLocalRef(r);
  }

  // The engine holds a pointer to this registry. Members are destroyed in reverse order, so
  // declaring it before the engine keeps it alive for as long as the engine needs it.
  TypeRegistry types;
  std::unique_ptr<Engine> engine;
  EntryPoints* target = nullptr;
};

TEST_F(JniMessageTest, TheHostsMessagesArriveBetweenFrames) {
  Send("send", "LoadingStart", "CloseAd", nullptr);
  EXPECT_EQ(target->closeAd, 0) << "queued, not called on the host's thread";
  engine->RunFrames(1);
  EXPECT_EQ(target->closeAd, 1);

  Send("sendFromThread", "LoadingStart", "SetData", "Grüße 🚚<->2");
  Send("send", "LoadingStart", "SetData", "");
  engine->RunFrames(1);
  // Both messages arrive in sending order, so the one from the other thread must be queued before
  // sendFromThread returns. The empty string is delivered as a real argument and is not taken for
  // a missing one.
  EXPECT_EQ(target->data, (std::vector<std::string>{"Grüße 🚚<->2", ""}));
}

TEST_F(JniMessageTest, BadMessagesAreDroppedWithoutHarm) {
  Send("send", "NoSuchObject", "CloseAd", nullptr);
  Send("send", "LoadingStart", "NoSuchOperation", "x");
  Send("send", "LoadingStart", "SetData", nullptr);  // needs a string
  engine->RunFrames(1);
  EXPECT_EQ(target->closeAd, 0);
  EXPECT_TRUE(target->data.empty());

  SetHostMessageTarget(nullptr);  // the engine is going: messages are dropped, not crashing
  Send("send", "LoadingStart", "CloseAd", nullptr);
  // The engine still runs here, but the message was dropped when it was sent, so a later frame has
  // nothing to deliver.
  engine->RunFrames(1);
  EXPECT_EQ(target->closeAd, 0);
}

TEST_F(JniMessageTest, ABridgeClassThatIsMissingIsReported) {
  EXPECT_FALSE(RegisterBridgeNatives(env, "haulwaytest.NoSuchBridge"));
  EXPECT_FALSE(RegisterBridgeNatives(env, "haulwaytest.TestPlayer"));  // no native sendMessage
  // Failed class and method lookups raise Java exceptions, so registration has to clear them
  // before it returns false.
  EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
}  // namespace hw
