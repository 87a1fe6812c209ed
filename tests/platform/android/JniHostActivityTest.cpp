// The host-activity skeleton that the Android app builds on (src/platform/android/java), against a
// real JVM: every host operation the game sends exists there with its shape, and every host entry
// point it offers reaches the component that takes it.
#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestJvm.h"
#include "platform/android/HostInterop.h"
#include "platform/android/HostMessages.h"
#include "platform/android/JniInterop.h"
#include "platform/android/Utf16.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SafeArea.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "shared/AndroidCaller.h"

// Declared here so that a test can call the library's load hook directly, as the VM would.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace hw {
namespace {

using AndroidCaller::NativeCall;

// One log shared by all recorders in the process. It outlives the engine of a single test, so
// SetUp has to empty it.
std::vector<std::string>& EntryCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// Takes every host entry point, recording "Object.Operation[:argument]".
struct EntryPointRecorder : Component {
  // The object name comes first because one recorder type sits on five objects; a message
  // delivered to the wrong object would show up as a different entry.
  void Record(const std::string& op) { EntryCalls().push_back(gameObject()->name + "." + op); }
  void CloseAd() { Record("CloseAd"); }
  void SetData(std::string data) { Record("SetData:" + data); }
  void ShowGiftsDialog() { Record("ShowGiftsDialog"); }
  void VideoRewarded() { Record("VideoRewarded"); }
  void ShowGetFreeCoins() { Record("ShowGetFreeCoins"); }
  void ShowSocialIcons() { Record("ShowSocialIcons"); }
  void AfterAdHandle() { Record("AfterAdHandle"); }
  static void Describe(TypeBuilder& t) {
    // Messages select an operation by these strings, so they must match what the Java side sends.
    t.Op("CloseAd", &EntryPointRecorder::CloseAd)
        .Op("SetData", &EntryPointRecorder::SetData)
        .Op("ShowGiftsDialog", &EntryPointRecorder::ShowGiftsDialog)
        .Op("VideoRewarded", &EntryPointRecorder::VideoRewarded)
        .Op("ShowGetFreeCoins", &EntryPointRecorder::ShowGetFreeCoins)
        .Op("ShowSocialIcons", &EntryPointRecorder::ShowSocialIcons)
        .Op("AfterAdHandle", &EntryPointRecorder::AfterAdHandle);
  }
};

class JniHostActivityTest : public ::testing::Test {
 protected:
  // The order matters: the host link needs the VM, the component type must be registered before
  // objects can look it up, and the objects must exist before messages can be addressed to them.
  // The natives are bound last, when the message target is in place.
  void SetUp() override {
    std::string why;
    JavaVM* vm = test::SharedTestJvm(&why);
    // The build found a JDK, so a JVM that does not start is a fault, not a reason to skip.
    if (!vm) FAIL() << "no JVM could be started (" << why << "): the build found a JDK, so the JNI tests must run";
    void* e = nullptr;
    ASSERT_EQ(vm->GetEnv(&e, JNI_VERSION_1_6), JNI_OK);
    env = static_cast<JNIEnv*>(e);
    SetHostInterop(MakeJniInterop(vm), "com.haulway.host.HaulwayPlayer");

    types.Register<EntryPointRecorder>("EntryPointRecorder");
    EngineConfig config;
    config.types = &types;
    engine = std::make_unique<Engine>(config);
    // These names are the addresses that the host's messages use. "Gift" takes three of the seven
    // entry points and the other four objects take one each.
    for (const char* name : {"LoadingStart", "Gift", "SocialReward", "SocialClick", "HUD"})
      engine->CreateObject(name)->AddComponent(*types.Find("EntryPointRecorder"));
    EntryCalls().clear();
    SetHostMessageTarget(engine.get());
    ASSERT_TRUE(RegisterBridgeNatives(env));
  }
  // Runs before the engine member is destroyed, so the message target is cleared while the engine
  // still exists and no later message can reach a dead one. The probe is skipped if SetUp stopped
  // before it had an env.
  void TearDown() override {
    if (env) Probe("uninstall");
    SetHostMessageTarget(nullptr);
    ClearHostInterop();
  }

  // Returns a local reference that the caller must delete. FindClass wants slashes in the name,
  // unlike the dotted player class name given to SetHostInterop.
  jclass ProbeClass() {
    jclass c = env->FindClass("haulwaytest/SkeletonProbe");
    EXPECT_NE(c, nullptr);
    return c;
  }
  void Probe(const char* method) {
    jclass c = ProbeClass();
    env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(c);
  }
  // Puts the test's activity in place. With true, the operations it receives can be read back with
  // takeCalls; with false, the skeleton's own answer to a request is what gets tested.
  void Install(bool recording) {
    jclass c = ProbeClass();
    env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, "install", "(Z)V"), recording ? JNI_TRUE : JNI_FALSE);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(c);
  }
  // Copies the string as UTF-16 units and converts it here, because JNI's own UTF functions use a
  // modified UTF-8 that differs for NUL and for characters beyond U+FFFF.
  std::string TakeCalls() {
    jclass c = ProbeClass();
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, env->GetStaticMethodID(c, "takeCalls", "()Ljava/lang/String;")));
    std::u16string text(static_cast<size_t>(env->GetStringLength(s)), u'\0');
    env->GetStringRegion(s, 0, static_cast<jsize>(text.size()), reinterpret_cast<jchar*>(text.data()));
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(c);
    return Utf16ToUtf8(text);
  }

  JNIEnv* env = nullptr;
  TypeRegistry types;
  std::unique_ptr<Engine> engine;
};

TEST_F(JniHostActivityTest, EveryHostOperationOfTheGameReachesTheActivity) {
  Install(true);
  const char* plain[] = {"openad", "start", "exit", "moregames", "garageopened", "garageclosed",
                         "levelsclosed", "gamebreak", "item1click", "item2click", "iconclick"};
  std::string expected;
  for (const char* op : plain) {
    NativeCall::Call(op);
    // The newline goes before each name except the first, giving "openad\nstart\n..." with no
    // trailing newline, which is the format takeCalls returns.
    expected += std::string(expected.empty() ? "" : "\n") + op;
  }
  NativeCall::CallArg("opensocial", "facebook");
  EXPECT_EQ(TakeCalls(), expected + "\nopensocial:facebook");
  EXPECT_FALSE(env->ExceptionCheck());
  // Each one went through the activity's UI thread, where Android wants what the host does.
  jclass c = ProbeClass();
  // Eleven plain operations plus the one with an argument make twelve posts.
  EXPECT_EQ(env->CallStaticIntMethod(c, env->GetStaticMethodID(c, "takeUiPosts", "()I")), 12);
  env->DeleteLocalRef(c);
}

TEST_F(JniHostActivityTest, EveryEntryPointReachesItsComponentBetweenFrames) {
  Install(true);
  Probe("callEveryEntryPoint");
  EXPECT_TRUE(EntryCalls().empty()) << "queued, not called on the host's thread";
  engine->RunFrames(1);
  // The queue keeps the sending order, and a single frame delivers all seven messages.
  EXPECT_EQ(EntryCalls(), (std::vector<std::string>{"LoadingStart.CloseAd", "Gift.SetData:a<->b", "Gift.ShowGiftsDialog",
                                                    "Gift.VideoRewarded", "SocialReward.ShowGetFreeCoins",
                                                    "SocialClick.ShowSocialIcons", "HUD.AfterAdHandle"}));
}

TEST_F(JniHostActivityTest, WithoutAdsTheAdRequestIsAnsweredAtOnce) {
  Install(false);
  // No ad will be shown and later closed, so the activity itself must send CloseAd; otherwise the
  // game would go on waiting for it. The answer is queued like any other message and needs a frame
  // to arrive.
  NativeCall::Call("openad");
  engine->RunFrames(1);
  EXPECT_EQ(EntryCalls(), std::vector<std::string>{"LoadingStart.CloseAd"});
}

// The activity passes the display's cut-out through the bridge; the game lays out inside it.
TEST_F(JniHostActivityTest, TheActivityTellsTheGameItsSafeArea) {
  jclass bridge = env->FindClass("com/haulway/bridge/HaulwayBridge");
  ASSERT_NE(bridge, nullptr);
  env->CallStaticVoidMethod(bridge, env->GetStaticMethodID(bridge, "setSafeArea", "(IIII)V"), 96, 0, 12, -5);
  EXPECT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(bridge);
  EXPECT_EQ(CurrentSafeAreaInsets(), (SafeAreaInsets{96, 0, 12, 0}));
  SetSafeAreaInsets({});
}

// What the VM does when it loads the game's library on a phone, here with the test's VM: the host
// link and the message channel come from JNI_OnLoad alone.
TEST_F(JniHostActivityTest, LoadingTheLibraryLinksTheHostAndBindsTheMessageChannel) {
  // SetUp has already made a link, so it is removed first; the link found below can then come only
  // from JNI_OnLoad.
  ClearHostInterop();
  JavaVM* vm = nullptr;
  ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
  auto link = CurrentHostLink();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->playerClass, "com.haulway.host.HaulwayPlayer");
  Install(true);
  NativeCall::CallArg("opensocial", "facebook");
  EXPECT_EQ(TakeCalls(), "opensocial:facebook");
  Probe("callEveryEntryPoint");
  engine->RunFrames(1);
  EXPECT_EQ(EntryCalls().size(), 7u);
}

}  // namespace
}  // namespace hw
