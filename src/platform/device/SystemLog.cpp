/*
 * Routes the debug log through one output function chosen at compile time, handing each message to
 * SDL on Android.
 */
#include "platform/device/SystemLog.h"

#include <string>

#include <SDL.h>

#include "platform/core/Log.h"

namespace hw {

void UseSystemLog() {
#ifdef __ANDROID__
  Debug::SetOutput([](LogLevel level, std::string_view text) {
    const SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                     : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                     : level == LogLevel::Debug   ? SDL_LOG_PRIORITY_DEBUG
                                                                  : SDL_LOG_PRIORITY_INFO;
    // The text need not end in a null, so its length is passed, and a "%" in it stays plain text.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", static_cast<int>(text.size()), text.data());
  });
#else
  Debug::SetOutput(Debug::StderrOutput);
#endif
}

}  // namespace hw
