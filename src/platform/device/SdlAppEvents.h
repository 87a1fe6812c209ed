#pragma once
// Hands what SDL reports about the app's life to an engine (Engine::RaiseAppEvent): the phone's
// activity leaving the screen and coming back (SDL_APP_WILLENTERBACKGROUND and the rest), low
// memory, the app being ended, and the window losing or taking the keyboard focus.
//
// They are caught by an event watch, not read from the event queue: a phone may freeze or kill the
// app as soon as the call that reported the event returns, so the engine must answer within that
// call. SDL calls the watch on whichever thread sends the event; the engine answers at once on its
// own thread and queues the rest for its next input phase.
namespace hw {

class Engine;

class SdlAppEvents {
 public:
  explicit SdlAppEvents(Engine& engine);
  ~SdlAppEvents();
  SdlAppEvents(const SdlAppEvents&) = delete;
  SdlAppEvents& operator=(const SdlAppEvents&) = delete;

 private:
  Engine& engine_;
};

}  // namespace hw
