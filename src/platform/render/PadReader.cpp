/*
 * Merges the open SDL game controllers into one PadState. Handle opens and closes pads and gathers
 * button edges as events arrive, while Read polls held buttons and axes directly and hands the
 * gathered edges over. Both work on the same map of open pads, which owns the handles: each is
 * closed on removal or by the destructor. With pumpsEvents set, Read feeds Handle itself;
 * otherwise the caller has to pass the events in.
 */
#include "platform/render/PadReader.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace hw {

namespace {

// A stick's reading past a small dead zone, so a pad at rest reads 0.
float Stick(Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
  // Readings beyond the zone are not rescaled: raw 4000 is about 0.12 and becomes 0, raw 6000
  // stays about 0.18.
  return std::abs(v) < 0.15f ? 0.f : v;
}

float Trigger(Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.f, 0.f, 1.f);
  return v < 0.05f ? 0.f : v;
}

float Furthest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

PadReader::PadReader(bool pumpsEvents) : pumps_(pumpsEvents) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

PadReader::~PadReader() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadReader::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  // Keyed by instance id because removal events carry that id, while added events carry a device
  // index.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // Pads plugged in before the reader started are announced once more by an event.
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL)) SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
}

void PadReader::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // bitset::set throws for an index out of range, so buttons from kPadButtonCount up are
      // dropped first.
      if (e.cbutton.button < kPadButtonCount)
        (e.type == SDL_CONTROLLERBUTTONDOWN ? pressed_ : released_).set(e.cbutton.button);
      break;
    default: break;
  }
}

void PadReader::Read(PadState& into) {
  if (pumps_) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) Handle(e);
    // Nothing else reads this queue without a window.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  into = PadState{};
  into.connected = !pads_.empty();
  // Edges gathered since the last Read are handed over once, so a tap pressed and released between
  // two reads still shows in both sets.
  into.pressed = pressed_;
  into.released = released_;
  pressed_.reset();
  released_.reset();
  for (auto& [id, pad] : pads_) {
    into.hasRumble = into.hasRumble || SDL_GameControllerHasRumble(pad);
    for (size_t b = 0; b < kPadButtonCount; ++b)
      if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) into.buttons.set(b);
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a); };
    auto& out = into.axes;
    // Pads compete per axis: with 0.3 on one and -0.8 on another, -0.8 wins, and a resting pad
    // cannot cancel a used one.
    auto set = [&](PadAxis a, float v) { out[static_cast<size_t>(a)] = Furthest(out[static_cast<size_t>(a)], v); };
    set(PadAxis::LeftX, Stick(axis(SDL_CONTROLLER_AXIS_LEFTX)));
    set(PadAxis::LeftY, -Stick(axis(SDL_CONTROLLER_AXIS_LEFTY)));  // SDL's y grows downwards
    set(PadAxis::RightX, Stick(axis(SDL_CONTROLLER_AXIS_RIGHTX)));
    set(PadAxis::RightY, -Stick(axis(SDL_CONTROLLER_AXIS_RIGHTY)));
    set(PadAxis::LeftTrigger, Trigger(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    set(PadAxis::RightTrigger, Trigger(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
  }
}

void PadReader::Rumble(float strength, float seconds) {
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 65535.f);
  const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.f, 10.f) * 1000.f);
  for (auto& [id, pad] : pads_)
    if (SDL_GameControllerHasRumble(pad)) SDL_GameControllerRumble(pad, level, level, ms);
}

// Tries pads in order of instance id and stops at the first whose enabled sensor reads
// successfully.
bool PadReader::ReadAccelerometer(float (&data)[3]) {
  for (auto& [id, pad] : pads_)
    if (SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_ACCEL) &&
        SDL_GameControllerGetSensorData(pad, SDL_SENSOR_ACCEL, data, 3) == 0)
      return true;
  return false;
}

}  // namespace hw
