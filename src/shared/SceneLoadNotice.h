#pragma once
// Tells the player that the next screen could not be loaded. A scene change that fails (a broken
// or missing scene file) leaves the current scene running; without this the loading overlay
// would stay over it for good, covering the controls. When a load fails, the notice takes the
// overlay away again, so the scene works as before, and shows a line saying what could not be
// loaded for a few seconds. One in each scene that changes scene.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class Text;
class TypeBuilder;

class SceneLoadNotice : public Component {
 public:
  Ref<GameObject> banner;  // shown while the notice is up
  Ref<Text> message;       // says which screen did not load; may be absent
  float seconds = 4.f;     // seconds of real time the notice stays up

  void Start() override;
  void Update() override;

  // "The garage could not be loaded. Please try again." for the scene "Garage", and so on.
  static std::string MessageFor(const std::string& scene);

  static void Describe(TypeBuilder& t);

 private:
  uint64_t failuresSeen_ = 0;
  double hideAt_ = -1.0;
};

}  // namespace hw
