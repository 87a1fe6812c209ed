#pragma once
// What the renderer of one engine draws: the cameras, lights, mesh renderers and particle systems
// that are enabled and active, and the size of the screen. Components enter on OnEnable and leave
// on OnDisable, so the lists are right with or without a window and a renderer. Each engine has
// its own, made on first use and gone with the engine: engine.services().Get<RenderWorld>().
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace hw {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

class RenderWorld {
 public:
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particles;

  // Pixels of the window (or the offscreen picture); 1280 x 720 until a backend says otherwise.
  Vec2 screenSize{1280.f, 720.f};
  // Dots per inch of the display drawn on; 0 when nobody knows (no display, or one that does not
  // say): then the screen is taken for a phone of kAssumedPhoneInches across its diagonal, the
  // device the game is made for.
  float dotsPerInch = 0.f;
  static constexpr float kAssumedPhoneInches = 6.5f;

  float pixelsPerMillimetre() const {
    float dpi = dotsPerInch > 0.f ? dotsPerInch : std::hypot(screenSize.x, screenSize.y) / kAssumedPhoneInches;
    return dpi / 25.4f;
  }

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }
};

}  // namespace hw
