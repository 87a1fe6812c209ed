#pragma once
// The global audio pause: while set, every playing source is held where it is (except those that
// ignore it, such as the clicks of a pause menu) and sources started meanwhile begin held.
namespace hw {

class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace hw
