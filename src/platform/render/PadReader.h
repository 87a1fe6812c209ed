#pragma once
// The game controllers SDL sees, read as one pad (PadState), and the game's rumble sent to those
// that have motors. In a window, the window's input hands it the controller events of its event
// loop; without a window (a scripted run driving a virtual pad) it pumps SDL's events itself.
#include <bitset>
#include <cstdint>
#include <map>

#include "platform/core/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace hw {

class PadReader final : public PadSource {
 public:
  explicit PadReader(bool pumpsEvents);
  ~PadReader() override;
  PadReader(const PadReader&) = delete;
  PadReader& operator=(const PadReader&) = delete;

  // A controller event (a pad plugged in or out, a button); others are ignored.
  void Handle(const SDL_Event& e);
  void Read(PadState& into) override;
  void Rumble(float strength, float seconds) override;
  // A pad's accelerometer, where one has it: false when none does.
  bool ReadAccelerometer(float (&data)[3]);

 private:
  void Open(int deviceIndex);

  bool pumps_;
  std::map<int32_t, _SDL_GameController*> pads_;  // by SDL's joystick instance id
  std::bitset<kPadButtonCount> pressed_, released_;
};

}  // namespace hw
