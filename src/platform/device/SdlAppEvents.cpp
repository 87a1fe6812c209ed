#include "platform/device/SdlAppEvents.h"

#include <optional>

#include <SDL.h>

#include "platform/core/Engine.h"

namespace hw {

namespace {

std::optional<AppEvent> AppEventOf(const SDL_Event& e) {
  switch (e.type) {
    // Android sends both of a pair at once; the engine answers the first and drops the repeat.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return AppEvent::Background;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: return AppEvent::Foreground;
    case SDL_APP_LOWMEMORY: return AppEvent::LowMemory;
    case SDL_APP_TERMINATING: return AppEvent::Terminating;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return AppEvent::FocusLost;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return AppEvent::FocusGained;
      return std::nullopt;
    default: return std::nullopt;
  }
}

int Watch(void* engine, SDL_Event* e) {
  if (std::optional<AppEvent> event = AppEventOf(*e)) static_cast<Engine*>(engine)->RaiseAppEvent(*event);
  return 0;  // a watch's answer is ignored: the event still joins the queue
}

}  // namespace

SdlAppEvents::SdlAppEvents(Engine& engine) : engine_(engine) {
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  SDL_AddEventWatch(&Watch, &engine_);
}

SdlAppEvents::~SdlAppEvents() {
  SDL_DelEventWatch(&Watch, &engine_);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace hw
