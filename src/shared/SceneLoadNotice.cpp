/*
 * Compares the engine's count of failed scene loads with the last one seen and, when it differs,
 * takes the loading overlay away and shows a banner for a set time. The hiding time is kept
 * between frames in hideAt_, where a negative value means that nothing is due.
 */
#include "shared/SceneLoadNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "shared/LoadingPanel.h"

namespace hw {

std::string SceneLoadNotice::MessageFor(const std::string& scene) {
  struct Name {
    const char* scene;
    const char* screen;
  } static constexpr kScreens[] = {
      {"Menu", "The main menu"}, {"Garage", "The garage"}, {"SelectLevel", "The level list"}, {"Scene", "The level"}};
  // A scene missing from the table keeps its own name in curly quotes: Bonus gives “Bonus” could
  // not be loaded.
  std::string screen = "\u201C" + scene + "\u201D";
  for (const Name& n : kScreens)
    if (scene == n.scene) screen = n.screen;
  return screen + " could not be loaded. Please try again.";
}

void SceneLoadNotice::Start() {
  // Only failures from now on: one that happened in an earlier scene is old news.
  failuresSeen_ = engine().failedSceneLoads();
  if (banner) banner->SetActive(false);
}

void SceneLoadNotice::Update() {
  const double now = time().realtimeSinceStartup();
  if (engine().failedSceneLoads() != failuresSeen_) {
    failuresSeen_ = engine().failedSceneLoads();
    if (LoadingPanel* panel = LoadingPanel::instance(engine())) panel->Hide();
    if (message) message->text = MessageFor(engine().lastFailedScene());
    if (banner) banner->SetActive(true);
    // Another failure restarts the wait: with seconds at 5, failures at 10 and 12 hide the banner
    // at 17.
    hideAt_ = now + seconds;
    return;
  }
  if (hideAt_ >= 0.0 && now >= hideAt_) {
    hideAt_ = -1.0;
    if (banner) banner->SetActive(false);
  }
}

void SceneLoadNotice::Describe(TypeBuilder& t) {
  t.Field("banner", &SceneLoadNotice::banner)
      .Field("message", &SceneLoadNotice::message)
      .Field("seconds", &SceneLoadNotice::seconds);
}

}  // namespace hw
