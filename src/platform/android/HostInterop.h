#pragma once
// The process-wide link to the host activity: which interop backend reaches it and the name of the
// player class whose static "currentActivity" holds the running activity.
//
// The app sets it once at start, before the first scene loads:
//   Android:  SetHostInterop(MakeJniInterop(vm), "<the player class>");
//   desktop:  InstallDesktopHost(engine) (app/DesktopHost.h), which sets the in-process stand-in.
// Without a link every host operation is a no-op (AndroidCaller::NativeCall).
#include <memory>
#include <string>

#include "platform/android/JavaInterop.h"

namespace hw {

struct HostLink {
  std::shared_ptr<JavaInterop> interop;
  std::string playerClass;
};

// Replaces the link; a null interop removes it. Safe from any thread; a call already running
// keeps the link it started with.
void SetHostInterop(std::shared_ptr<JavaInterop> interop, std::string playerClass);
void ClearHostInterop();

// The current link, or null when none is set.
std::shared_ptr<const HostLink> CurrentHostLink();

}  // namespace hw
