#pragma once
// --autopilot: plays the level scene by itself. Each frame it puts an Autopilot on the selected
// truck and points it at the current checkpoint (and the one after, to slow for the bend there),
// drives gently when the level puts cargo on the bed, dismisses tutorial boxes, and (when asked to keep
// going) moves on from the finish and crash dialogs after a short look, so the game plays level
// after level unattended; as the demo it also presses Play through the front-end scenes. The level scene tests use it to prove every level can be finished.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace hw {

class TutorialUI;

class AutopilotSystem final : public EngineSystem {
 public:
  struct Settings {
    bool keepGoing = true;        // next level after a finish, restart after a crash
    double dialogSeconds = 2.0;   // real seconds a dialog stays up before the autopilot moves on
    // The demo: also plays through the menu, the garage and the level page (Play, Play, level 1)
    // after the same short look, so `haulway --autopilot` goes from the start into the levels.
    bool playsMenus = false;
  };
  AutopilotSystem(Engine& engine, Settings settings);
  explicit AutopilotSystem(Engine& engine) : AutopilotSystem(engine, Settings{}) {}
  ~AutopilotSystem() override;
  AutopilotSystem(const AutopilotSystem&) = delete;
  AutopilotSystem& operator=(const AutopilotSystem&) = delete;

  void AfterUpdate() override;
  // Takes the autopilot off the truck it drives, so the player's controls drive again.
  void StopDriving();
  void OnSceneChanged(const std::string&) override {
    dialogSince_ = -1.0;
    levelKnown_ = false;
    menuSince_ = -1.0;
  }

 private:
  void ContinueFromDialogs();
  void PlayThroughMenus();
  Engine& engine_;
  Settings settings_;
  double dialogSince_ = -1.0;
  double menuSince_ = -1.0;  // when the autopilot first looked at this front-end scene
  bool levelKnown_ = false;  // the level's tutorial and cargo have been looked up
  Ref<TutorialUI> tutorial_;
  bool careful_ = false;
};

}  // namespace hw
