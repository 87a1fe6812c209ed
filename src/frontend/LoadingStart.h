#pragma once
// The loading scene's one component: gives the host a moment to show its start-up advertisement,
// then waits for the host to say it is over (CloseAd) and moves on to the menu one second later.
// Both waits run on real time since app start, so the time scale neither lengthens nor shortens them.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hw {

class TypeBuilder;

class LoadingStart : public Component {
 public:
  void Start() override;

  void OpenAd();
  void CloseAd();  // host entry point
  void LoadScene();

  static void Describe(TypeBuilder& t);

 private:
  Routine LoadAd(float seconds);
  Routine LoadNextScene(float seconds);
};

}  // namespace hw
