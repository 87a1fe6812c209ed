#include "frontend/LoadingStart.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "shared/AndroidCaller.h"

namespace hw {

void LoadingStart::Start() { StartCoroutine(LoadAd(1.0f)); }

void LoadingStart::OpenAd() { AndroidCaller::NativeCall::Call(AndroidCaller::kOpenAdOperation); }

void LoadingStart::CloseAd() { StartCoroutine(LoadNextScene(1.0f)); }

void LoadingStart::LoadScene() { engine().LoadScene("Menu"); }

// The end time is kept in double precision: a float clock would end waits late after a long uptime.
Routine LoadingStart::LoadAd(float seconds) {
  double end = time().realtimeSinceStartup() + seconds;
  while (time().realtimeSinceStartup() < end) co_await NextFrame();
  OpenAd();
}

Routine LoadingStart::LoadNextScene(float seconds) {
  double end = time().realtimeSinceStartup() + seconds;
  while (time().realtimeSinceStartup() < end) co_await NextFrame();
  LoadScene();
}

void LoadingStart::Describe(TypeBuilder& t) {
  t.Op("OpenAd", &LoadingStart::OpenAd).Op("CloseAd", &LoadingStart::CloseAd).Op("LoadScene", &LoadingStart::LoadScene);
}

}  // namespace hw
