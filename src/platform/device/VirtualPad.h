#pragma once
// A game controller made in software: SDL's virtual joystick, typed as a game controller, with
// every button and axis and two rumble motors. The automation driver presses its buttons and moves
// its sticks, and the game reads them through the same SDL pad reader a real pad goes through; what
// the game asks of the motors is kept.
#include <string>
#include <vector>

#include "platform/core/Input.h"

struct _SDL_Joystick;

namespace hw {

class VirtualPad {
 public:
  // Starts SDL's game controller support if needed and plugs the pad in; see ok().
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ok() const { return joystick_ != nullptr; }
  const std::string& error() const { return error_; }

  bool SetButton(PadButton button, bool down);
  // Sticks -1..1 with right and up positive, triggers 0..1 (as the game reads them).
  bool SetAxis(PadAxis axis, float value);

  // Both motors' strengths (0..1) each time the game set them going; stops are not kept.
  struct Rumble {
    float low, high;
  };
  const std::vector<Rumble>& rumbles() const { return rumbles_; }

 private:
  static int OnRumble(void* self, unsigned short low, unsigned short high);

  _SDL_Joystick* joystick_ = nullptr;
  int deviceIndex_ = -1;
  std::string error_;
  std::vector<Rumble> rumbles_;
};

}  // namespace hw
