#pragma once
// Tells the player that an action could not be saved and so did not happen: a message box at the
// top of the screen, over every canvas of the scene, for a few seconds of real time (dialogs slow
// the game clock down, the message must not linger because of that). It catches no taps, so the
// scene beneath stays usable. Made in code, so every scene can show it without scene content.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/store/ProfileStore.h"

namespace hw {

class Engine;
class Text;

class SaveFailureNotice : public Component {
 public:
  static constexpr double kShowSeconds = 5.0;

  // "Could not save: the disk is full. Nothing was bought."
  static std::string MessageFor(SaveProblem problem, std::string_view consequence);
  // Shows the message for the engine's store's last problem; a notice already up takes the new
  // message and starts its time again.
  static SaveFailureNotice* Show(Engine& engine, std::string_view consequence);
  // The notice up in `engine`'s scene, or null.
  static SaveFailureNotice* Current(Engine& engine);

  const std::string& message() const;
  void Update() override;

 private:
  Ref<Text> text_;
  double shownAt_ = 0.0;
};

}  // namespace hw
