#include "shared/AndroidCaller.h"

#include "platform/android/HostInterop.h"

namespace hw::AndroidCaller {

namespace {

// The field of the player class that holds the running activity.
constexpr const char* kActivityField = "currentActivity";

void Send(const std::string& name, const std::string* arg) {
  try {
    std::shared_ptr<const HostLink> host = CurrentHostLink();
    if (!host) return;  // no host on this platform: a no-op
    // 1. A handle on the player class.
    JavaRefPtr player = host->interop->OpenClass(host->playerClass);
    if (!player) return;
    // 2. Its static "currentActivity": the running activity.
    JavaRefPtr activity = host->interop->GetStaticObject(*player, kActivityField);
    if (!activity) return;
    // 3. The static void method `name` on the activity's class. Its outcome is not the game's concern.
    host->interop->CallStaticVoid(*activity, name, arg);
    // 4. The activity reference, then the class handle, are released here in that order (and on the
    //    early returns above), by the handles going out of scope.
  } catch (...) {
    // Nothing of a host call may reach the game.
  }
}

}  // namespace

void NativeCall::Call(const std::string& name) { Send(name, nullptr); }

void NativeCall::CallArg(const std::string& name, const std::string& arg) { Send(name, &arg); }

}  // namespace hw::AndroidCaller
