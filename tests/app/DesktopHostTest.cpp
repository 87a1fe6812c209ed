/*
 * Sends host operations through NativeCall, as game code does, and checks what the desktop host
 * makes of them: a queued answer to a component in the scene, a quit request on the engine, or
 * just a log line. Each test gets its own type registry, engine and log path from the fixture.
 * InstallDesktopHost returns an owner that must be kept for as long as calls should be answered,
 * since releasing it removes the host.
 */
#include "app/DesktopHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/android/HostInterop.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "shared/AndroidCaller.h"
#include "support/TempAssets.h"

namespace hw {
namespace {

using AndroidCaller::NativeCall;

// The host reaches CloseAd by its registered name, and the object carrying it is called
// LoadingStart in the fixture and in the scene files alike.
struct AdListener : Component {
  int closed = 0;
  void CloseAd() { ++closed; }
  static void Describe(TypeBuilder& t) { t.Op("CloseAd", &AdListener::CloseAd); }
};

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    types.Register<AdListener>("AdListener");
    EngineConfig config;
    config.types = &types;
    engine = std::make_unique<Engine>(config);
    listener = static_cast<AdListener*>(
        engine->CreateObject("LoadingStart")->AddComponent(*types.Find("AdListener")));
    // The seed and the test's name are part of the file name, so that tests do not read each
    // other's log lines.
    logPath = std::filesystem::temp_directory_path() /
              ("haulway-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
  }
  void TearDown() override { std::filesystem::remove(logPath); }

  std::string HostLog() const {
    std::ifstream in(logPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Declared before the engine, which keeps a pointer to it through the config, so the registry is
  // destroyed after the engine.
  TypeRegistry types;
  std::unique_ptr<Engine> engine;
  AdListener* listener = nullptr;
  std::filesystem::path logPath;
};

// The desktop shows no start-up ad: it reports it closed as soon as the loading scene is up (the
// menu then follows after the loading scene's one second), and only records the ad request.
TEST_F(DesktopHostTest, ReportsTheAdClosedWhenTheLoadingSceneStarts) {
  auto host = InstallDesktopHost(*engine);
  test::TempAssets assets;
  // Both files hold the same scene, so the name it is loaded under is the only difference the host
  // can react to.
  const char* scene = R"({"objects": [{"name": "LoadingStart", "components": [{"type": "AdListener"}]}]})";
  assets.Write("scenes/Loading.json", scene);
  assets.Write("scenes/Other.json", scene);
  auto loadFrom = [&](const std::string& name) {
    ASSERT_TRUE(engine->LoadSceneFile(assets.root() + "/scenes/" + name + ".json", name));
    // Loading replaces the scene's objects, so the pointer from before the load must not be used
    // again.
    listener = engine->FindObjectOfType<AdListener>();
  };

  loadFrom("Other");
  engine->RunFrames(2);
  EXPECT_EQ(listener->closed, 0) << "only the loading scene waits for the ad";

  loadFrom("Loading");
  EXPECT_EQ(listener->closed, 0) << "the answer is queued, not a call into the scene's wake";
  engine->RunFrames(1);
  EXPECT_EQ(listener->closed, 1);
  NativeCall::Call(AndroidCaller::kOpenAdOperation);
  engine->RunFrames(2);
  EXPECT_EQ(listener->closed, 1) << "the ad request has nothing left to answer";
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(DesktopHostTest, ExitEndsTheAppAndTheRestIsLoggedOneLineEach) {
  auto host = InstallDesktopHost(*engine, {logPath.string()});
  LogCapture log;
  NativeCall::Call("garageopened");
  // The line break inside the argument is turned into a space, which keeps one operation to one
  // line in the log.
  NativeCall::CallArg("opensocial", "face\nbook");
  NativeCall::Call("nosuchoperation");  // not part of the contract: the host has no such method
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"host: garageopened", "host: opensocial face book"}));
  EXPECT_FALSE(engine->quitRequested());
  NativeCall::Call(AndroidCaller::kOpenAdOperation);
  NativeCall::Call("exit");
  EXPECT_TRUE(engine->quitRequested());
  // The file also has the two operations sent after the log check above, and again nothing for the
  // unknown one.
  EXPECT_EQ(HostLog(), "garageopened\nopensocial face book\nopenad\nexit\n");
}

TEST_F(DesktopHostTest, UninstallingLeavesNoHost) {
  InstallDesktopHost(*engine).reset();
  EXPECT_FALSE(CurrentHostLink());
  NativeCall::Call("exit");
  EXPECT_FALSE(engine->quitRequested());
}

}  // namespace
}  // namespace hw
