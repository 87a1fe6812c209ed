// What the game's library does when the app's VM loads it (System.loadLibrary, done for it by SDL's
// activity): links the host bridge to the VM and binds the host's message channel, before SDL_main
// runs. The game then finds the host link already set and keeps it (see the app's services).
#include <jni.h>

#include "platform/android/HostInterop.h"
#include "platform/android/JniInterop.h"

namespace hw {
// The host activity's player class (src/platform/android/java/com/haulway/host/HaulwayPlayer.java).
extern const char* const kAndroidPlayerClass;
const char* const kAndroidPlayerClass = "com.haulway.host.HaulwayPlayer";
}  // namespace hw

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  hw::SetHostInterop(hw::MakeJniInterop(vm), hw::kAndroidPlayerClass);
  // Without the bridge class the host cannot call the game's entry points; the game still runs.
  hw::RegisterBridgeNatives(env);
  return JNI_VERSION_1_6;
}
