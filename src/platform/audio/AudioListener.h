#pragma once
// The audio pause of an engine: while set, every playing source is held where it is (except those
// that ignore it, such as the clicks of a pause menu) and sources started meanwhile begin held.
namespace hw {

class Engine;

class AudioListener {
 public:
  static bool pause(const Engine& engine);
  static void SetPause(Engine& engine, bool paused);
};

}  // namespace hw
