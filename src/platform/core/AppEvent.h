#pragma once
// What the system tells a running app about its own life: it went to the background or came back,
// its window lost or took the keyboard focus, the system is short of memory, or the app is being
// ended. On a phone a backgrounded app may be killed without another word, so whatever must not be
// lost is saved when Background arrives, before the call that reports it returns.
#include <string_view>

namespace hw {

enum class AppEvent { Background, Foreground, FocusLost, FocusGained, LowMemory, Terminating };

// "background", "foreground", "focus lost", "focus gained", "low memory", "terminating".
std::string_view AppEventName(AppEvent event);

// The events after which the app may be gone without another chance to save: it left the screen,
// lost the focus (a desktop window, a phone's notification shade), is short of memory or ending.
constexpr bool AppMayBeKilledAfter(AppEvent event) {
  return event != AppEvent::Foreground && event != AppEvent::FocusGained;
}

// The events that ask the app to give back memory it can do without.
constexpr bool AppShouldTrimMemory(AppEvent event) {
  return event == AppEvent::LowMemory || event == AppEvent::Terminating;
}

}  // namespace hw
