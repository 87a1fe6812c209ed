#pragma once
// The desktop host: the stand-in for the Android host activity, registered in the in-process Java
// interop so that the game's host operations reach it exactly as they reach the activity on Android.
//
//   (the loading scene starts)          LoadingStart.CloseAd at once: the desktop shows no start-up ad,
//                                       so the menu follows after the loading scene's one second
//   (the menu scene starts)             SocialClick.ShowSocialIcons: the desktop always shows the row
//   "openad" (the start-up ad request)  recorded only: the ad was reported closed already
//   "exit"                              ends the app (Engine::Quit)
//   every other operation               one debug log line, "host: <operation>[ <argument>]"
//
// Every operation also goes to the host log file when one is given, one line each in the same
// form without the prefix, so end-to-end runs can assert what the game sent.
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace hw {

class InProcessInterop;

struct DesktopHostOptions {
  std::string hostLogPath;  // empty: no host log file
};

class DesktopHost final : public EngineSystem {
 public:
  // The names the stand-in uses for the player class and the activity class.
  static constexpr const char* kPlayerClass = "com.haulway.desktop.Player";
  static constexpr const char* kActivityClass = "com.haulway.desktop.HostActivity";
  // The scene object that carries LoadingStart in the loading scene.
  static constexpr const char* kLoadingStartObject = "LoadingStart";
  static constexpr const char* kLoadingScene = "Loading";
  // The scene object that carries SocialClick in the menu scene.
  static constexpr const char* kSocialIconsObject = "SocialClick";
  static constexpr const char* kMenuScene = "Menu";

  DesktopHost(Engine& engine, const DesktopHostOptions& options);
  // Removes the host link again (when it is still this host's), so no call reaches a dead engine.
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Why the host log could not be opened or written (a missing folder, a full disk); empty while
  // every line has reached it. A run whose host log is incomplete has failed.
  const std::string& hostLogError() const { return hostLogError_; }

 private:
  void OnSceneChanged(const std::string& newScene) override;
  void Record(const std::string& operation, const std::string* arg, bool logLine);

  Engine& engine_;
  std::shared_ptr<InProcessInterop> interop_;
  std::ofstream hostLog_;
  std::string hostLogPath_;
  std::string hostLogError_;
};

// The app's one call at start, after the engine exists and before the first scene runs. Keep the
// result alive as long as the engine: destroying it uninstalls the host.
[[nodiscard]] std::unique_ptr<DesktopHost> InstallDesktopHost(Engine& engine, const DesktopHostOptions& options = {});

}  // namespace hw
