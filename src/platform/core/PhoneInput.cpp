#include "platform/core/PhoneInput.h"

namespace hw {

InputSnapshot PhoneInput::Filter(InputSnapshot s) {
  const auto escape = static_cast<size_t>(Key::Escape);
  const bool escapeHeld = s.keys.test(escape);
  if (s.keysPressed.test(escape) || (escapeHeld && !escapeHeld_)) s.backPressed = true;
  escapeHeld_ = escapeHeld;
  // A pad's B and Back are the back key too; its sticks, triggers and other buttons count for nothing.
  if (s.pad.pressed.test(static_cast<size_t>(PadButton::B)) || s.pad.pressed.test(static_cast<size_t>(PadButton::Back)))
    s.backPressed = true;
  s.keys.reset();
  s.keysPressed.reset();
  s.keysReleased.reset();
  s.axes.clear();
  PadState quiet;
  quiet.connected = s.pad.connected;
  quiet.hasRumble = s.pad.hasRumble;
  s.pad = quiet;

  // The mouse as a finger: down with the button, moving while held, lifted with it. A click
  // within one frame is a touch that begins in it and ends in the next.
  if (liftPending_) {
    s.touches.push_back(Touch{kMouseFinger, s.pointerPosition, Touch::Phase::Ended});
    liftPending_ = false;
    mouseDown_ = false;
  } else if (s.pointerHeld || s.pointerPressed) {
    const Touch::Phase phase = !mouseDown_ ? Touch::Phase::Began
                               : s.pointerPosition != lastPosition_ ? Touch::Phase::Moved
                                                                     : Touch::Phase::Stationary;
    s.touches.push_back(Touch{kMouseFinger, s.pointerPosition, phase});
    liftPending_ = !s.pointerHeld;
    mouseDown_ = true;
  } else if (mouseDown_) {
    s.touches.push_back(Touch{kMouseFinger, s.pointerPosition, Touch::Phase::Ended});
    mouseDown_ = false;
  }
  lastPosition_ = s.pointerPosition;
  s.pointerHeld = s.pointerPressed = s.pointerReleased = false;
  // A phone has only the one device: the controls page and the tutorial name the fingers' controls.
  s.lastDevice = InputDevice::Touch;
  return s;
}

}  // namespace hw
