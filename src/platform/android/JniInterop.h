#pragma once
// The JNI backend of the Java interop and the native half of the host's message channel.
// Built only where a JDK (or the Android NDK) provides <jni.h>; this header stays free of it.
//
// On Android the app's JNI_OnLoad does, with the VM it is given:
//   hw::SetHostInterop(hw::MakeJniInterop(vm), "<the player class>");
//   hw::RegisterBridgeNatives(env);   // binds HaulwayBridge.sendMessage
// and the app sets the message target (HostMessages.h) once its engine exists.
#include <memory>
#include <string_view>

#include "platform/android/JavaInterop.h"

namespace hw {

// The VM and the env are passed as `void*` (a JavaVM*, a JNIEnv*): the structs behind those names
// differ between the JDK's and the NDK's <jni.h>, so they cannot be declared here without it.
//
// Calls go through the calling thread's JNIEnv. A thread not yet attached to the VM is attached as a
// daemon and stays attached (the references of one host call must outlive each step). Class names
// are looked up with FindClass, so on Android call from a thread the VM started (the game's main
// thread is one) or the app's own classes are not visible. Static fields are read through
// java.lang.reflect, so their declared type does not matter; they must be public.
std::shared_ptr<JavaInterop> MakeJniInterop(void* javaVm);

// The Java class of the host's message channel and its one native method:
//   static native void sendMessage(String object, String method, String arg);
// `arg` null means no argument. The call is queued for the engine set by SetHostMessageTarget.
inline constexpr std::string_view kBridgeClass = "com.haulway.bridge.HaulwayBridge";

// Binds sendMessage of `bridgeClass` (dotted name). False, with no exception left pending, when the
// class or its native method is missing.
bool RegisterBridgeNatives(void* jniEnv, std::string_view bridgeClass = kBridgeClass);

}  // namespace hw
