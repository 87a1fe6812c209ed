/*
 * Turns each app event into a fixed lower-case phrase for messages such as the engine's log,
 * answering "unknown" for a value outside the enum.
 */
#include "platform/core/AppEvent.h"

namespace hw {

std::string_view AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::Background: return "background";
    case AppEvent::Foreground: return "foreground";
    case AppEvent::FocusLost: return "focus lost";
    case AppEvent::FocusGained: return "focus gained";
    case AppEvent::LowMemory: return "low memory";
    case AppEvent::Terminating: return "terminating";
  }
  return "unknown";
}

}  // namespace hw
