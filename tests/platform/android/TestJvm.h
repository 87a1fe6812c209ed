#pragma once
// The one JVM of the JNI test binary (a process can start only one): the first test that needs it
// starts it with the test classes on its class path; later ones get the same VM.
#include <jni.h>

#include <string>

namespace hw::test {

inline JavaVM* SharedTestJvm(std::string* why) {
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) return vm;
  std::string classPath = std::string("-Djava.class.path=") + HAULWAY_TEST_CLASSES;
  JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 2;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  void* env = nullptr;
  jint rc = JNI_CreateJavaVM(&vm, &env, &args);
  if (rc != JNI_OK) {
    *why = "JNI_CreateJavaVM failed with " + std::to_string(rc);
    return nullptr;
  }
  return vm;
}

}  // namespace hw::test
