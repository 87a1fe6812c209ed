/*
 * Presents a software-made joystick to SDL as a game controller and turns the caller's button and
 * axis values into SDL's raw ones. The constructor ends either with joystick_ open or with it null
 * and error_ set, and the setters and the destructor test that pointer first. Rumble runs the
 * other way: SDL calls OnRumble with the object's own address.
 */
#include "platform/device/VirtualPad.h"

#include <algorithm>

#include <SDL.h>

namespace hw {

VirtualPad::VirtualPad() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error_ = std::string("no game controller support: ") + SDL_GetError();
    return;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = static_cast<Uint16>(kPadButtonCount);
  // One bit per button from bit 0 up, matching the indexes SetButton passes; the axis mask works
  // alike, so SDL's six axes give 63.
  desc.button_mask = (1u << kPadButtonCount) - 1u;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
  desc.name = "Haulway virtual pad";
  desc.userdata = this;
  desc.Rumble = &VirtualPad::OnRumble;
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ < 0 || !(joystick_ = SDL_JoystickOpen(deviceIndex_))) {
    error_ = std::string("the virtual pad could not be plugged in: ") + SDL_GetError();
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    deviceIndex_ = -1;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

VirtualPad::~VirtualPad() {
  // Null means the constructor failed and holds no subsystem reference, so quitting here would be
  // one quit too many.
  if (!joystick_) return;
  // Detached by its instance: other joysticks may have come and gone since it was plugged in.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool VirtualPad::SetButton(PadButton button, bool down) {
  return joystick_ && SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), down ? 1 : 0) == 0;
}

bool VirtualPad::SetAxis(PadAxis axis, float value) {
  if (!joystick_) return false;
  float raw;
  switch (axis) {
    // SDL reads a trigger's whole axis, from its least to its most, as released to pulled.
    case PadAxis::LeftTrigger:
    // 0 gives -32768 and 1 gives 32767, the ends of Sint16.
    case PadAxis::RightTrigger: raw = -32768.f + std::clamp(value, 0.f, 1.f) * 65535.f; break;
    // SDL's y grows downwards.
    case PadAxis::LeftY:
    case PadAxis::RightY: raw = -std::clamp(value, -1.f, 1.f) * 32767.f; break;
    default: raw = std::clamp(value, -1.f, 1.f) * 32767.f; break;
  }
  return SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis), static_cast<Sint16>(raw)) == 0;
}

int VirtualPad::OnRumble(void* self, unsigned short low, unsigned short high) {
  // Both motors at zero is a stop; 65535 maps to 1.
  if (low != 0 || high != 0)
    static_cast<VirtualPad*>(self)->rumbles_.push_back({static_cast<float>(low) / 65535.f, static_cast<float>(high) / 65535.f});
  return 0;
}

}  // namespace hw
