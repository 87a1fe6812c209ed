#include "app/DesktopHost.h"

#include <cerrno>
#include <cstring>

#include "platform/android/HostInterop.h"
#include "platform/android/InProcessInterop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shared/AndroidCaller.h"

namespace hw {

namespace {

// The host operations the game sends with no argument, besides the two this host answers.
constexpr const char* kPlainOperations[] = {
    "start", "moregames", "garageopened", "garageclosed", "levelsclosed",
    "gamebreak", "item1click", "item2click", "iconclick",
};
// The ones that carry one string.
constexpr const char* kStringOperations[] = {"opensocial"};

}  // namespace

DesktopHost::DesktopHost(Engine& engine, const DesktopHostOptions& options)
    : engine_(engine), interop_(std::make_shared<InProcessInterop>()), hostLogPath_(options.hostLogPath) {
  if (!hostLogPath_.empty()) {
    errno = 0;
    hostLog_.open(hostLogPath_, std::ios::out | std::ios::trunc);
    if (!hostLog_) {
      hostLogError_ = "cannot write the host log " + hostLogPath_ + (errno ? std::string(": ") + std::strerror(errno) : "");
      Debug::LogError("desktop host: " + hostLogError_);
    }
  }

  InProcessClass& activity = interop_->DefineClass(kActivityClass);
  // The ad was reported closed when the loading scene started (there is none on the desktop).
  activity.DefineStatic(AndroidCaller::kOpenAdOperation, [this] { Record(AndroidCaller::kOpenAdOperation, nullptr, false); });
  activity.DefineStatic("exit", [this] {
    Record("exit", nullptr, false);
    engine_.Quit();
  });
  for (const char* op : kPlainOperations) {
    std::string name = op;
    activity.DefineStatic(name, [this, name] { Record(name, nullptr, true); });
  }
  for (const char* op : kStringOperations) {
    std::string name = op;
    activity.DefineStatic(name, [this, name](const std::string& arg) { Record(name, &arg, true); });
  }

  interop_->DefineClass(kPlayerClass).SetStaticObject("currentActivity", kActivityClass);
  SetHostInterop(interop_, kPlayerClass);
  engine_.AddSystem(this);
}

DesktopHost::~DesktopHost() {
  engine_.RemoveSystem(this);
  auto link = CurrentHostLink();
  if (link && link->interop == interop_) ClearHostInterop();
}

void DesktopHost::OnSceneChanged(const std::string& newScene) {
  // The desktop shows no start-up advertisement, so it says so at once, as a host without one must;
  // the answer arrives between frames, once the loading scene is awake.
  if (newScene == kLoadingScene) engine_.SendMessage(kLoadingStartObject, "CloseAd");
  // Which screens show the social icons is the host's call; the desktop shows them in the menu.
  if (newScene == kMenuScene) engine_.SendMessage(kSocialIconsObject, "ShowSocialIcons");
}

void DesktopHost::Record(const std::string& operation, const std::string* arg, bool logLine) {
  std::string line = operation;
  if (arg) line += " " + *arg;
  // One line per operation, whatever the argument holds.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  if (logLine) Debug::Log("host: " + line);
  if (!hostLog_.is_open() || !hostLogError_.empty()) return;
  errno = 0;
  hostLog_ << line << std::endl;  // flushed: the app may be killed any time
  if (!hostLog_) {
    hostLogError_ = "the host log " + hostLogPath_ + " lost the line '" + line + "'" +
                    (errno ? std::string(": ") + std::strerror(errno) : "");
    Debug::LogError("desktop host: " + hostLogError_);
  }
}

std::unique_ptr<DesktopHost> InstallDesktopHost(Engine& engine, const DesktopHostOptions& options) {
  return std::make_unique<DesktopHost>(engine, options);
}

}  // namespace hw
