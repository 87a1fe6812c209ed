#pragma once
// The one sender of host operations: named calls from the game to the host activity, with no
// argument or one string. One-way and silent: a call returns nothing and any failure (no host on
// this platform, the player class, its "currentActivity" or the method missing, the host method
// throwing) is dropped, and the caller goes on as if the call had succeeded.
//
// The host is reached through the link the app sets at start (platform/android/HostInterop.h);
// every call looks the activity up afresh, nothing is kept between calls. Main loop only.
#include <string>

namespace hw::AndroidCaller {

// The host operation through which the loading scene asks for its start-up advertisement. The host
// answers with the entry point LoadingStart.CloseAd once the advertisement has closed, or at once.
inline constexpr const char* kOpenAdOperation = "openad";

class NativeCall {
 public:
  NativeCall() = delete;

  // Calls the host operation `name` with no argument.
  static void Call(const std::string& name);
  // Calls the host operation `name` with `arg` as its only argument.
  static void CallArg(const std::string& name, const std::string& arg);
};

}  // namespace hw::AndroidCaller
