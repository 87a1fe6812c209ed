#include "platform/android/JniInterop.h"

#include <jni.h>

#include <optional>
#include <string>

#include "platform/android/HostMessages.h"
#include "platform/android/Utf16.h"
#include "platform/core/SafeArea.h"

namespace hw {

namespace {

// Drops an exception the last JNI call left pending; true when there was one.
bool ClearPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// A local reference released when it goes out of scope, on every path out of a step.
template <class T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  T get() const { return ref_; }
  T release() {
    T r = ref_;
    ref_ = nullptr;
    return r;
  }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  T ref_;
};

// Java strings are UTF-16: build them from it rather than with NewStringUTF, which wants modified
// UTF-8 and mangles characters beyond U+FFFF or an embedded NUL of ordinary UTF-8.
jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
  std::u16string text = Utf8ToUtf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  if (ClearPending(env)) return nullptr;
  return s;
}

// The reverse: read the UTF-16 contents (GetStringUTFChars would give modified UTF-8).
std::string ToUtf8(JNIEnv* env, jstring s) {
  const jsize length = env->GetStringLength(s);
  std::u16string text(static_cast<size_t>(length), u'\0');
  if (length > 0) env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(text.data()));
  if (ClearPending(env)) return {};
  return Utf16ToUtf8(text);
}

// A JNI name must not carry a NUL: it would be cut short and name something else.
std::optional<std::string> JniName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

class JniRef final : public JavaRef {
 public:
  JniRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~JniRef() override { env_->DeleteLocalRef(ref_); }
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

class JniInterop final : public JavaInterop {
 public:
  explicit JniInterop(JavaVM* vm) : vm_(vm) {}

  JavaRefPtr OpenClass(std::string_view className) override {
    JNIEnv* env = Env();
    auto name = JniName(className);
    if (!env || !name) return nullptr;
    for (char& c : *name)
      if (c == '.') c = '/';
    jclass cls = env->FindClass(name->c_str());
    if (ClearPending(env) || !cls) return nullptr;
    return std::make_unique<JniRef>(env, cls);
  }

  JavaRefPtr GetStaticObject(const JavaRef& cls, std::string_view field) override {
    JNIEnv* env = Env();
    auto* owner = dynamic_cast<const JniRef*>(&cls);
    if (!env || !owner || field.empty()) return nullptr;
    // Class.getField(name).get(null): the value whatever the field's declared type.
    LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    if (ClearPending(env) || !classClass) return nullptr;
    jmethodID getField =
        env->GetMethodID(classClass.get(), "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    if (ClearPending(env) || !getField) return nullptr;
    LocalRef<jstring> name(env, NewJavaString(env, field));
    if (!name) return nullptr;
    LocalRef<jobject> reflected(env, env->CallObjectMethod(owner->get(), getField, name.get()));
    if (ClearPending(env) || !reflected) return nullptr;
    LocalRef<jclass> fieldClass(env, env->FindClass("java/lang/reflect/Field"));
    if (ClearPending(env) || !fieldClass) return nullptr;
    jmethodID get = env->GetMethodID(fieldClass.get(), "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    if (ClearPending(env) || !get) return nullptr;
    // A non-static field throws here (no instance given), which drops the call.
    LocalRef<jobject> value(env, env->CallObjectMethod(reflected.get(), get, nullptr));
    if (ClearPending(env) || !value) return nullptr;
    return std::make_unique<JniRef>(env, value.release());
  }

  bool CallStaticVoid(const JavaRef& object, std::string_view method, const std::string* arg) override {
    JNIEnv* env = Env();
    auto* target = dynamic_cast<const JniRef*>(&object);
    auto name = JniName(method);
    if (!env || !target || !name) return false;
    LocalRef<jclass> cls(env, env->GetObjectClass(target->get()));
    if (ClearPending(env) || !cls) return false;
    jmethodID id = env->GetStaticMethodID(cls.get(), name->c_str(), arg ? "(Ljava/lang/String;)V" : "()V");
    if (ClearPending(env) || !id) return false;
    if (arg) {
      LocalRef<jstring> value(env, NewJavaString(env, *arg));
      if (!value) return false;
      env->CallStaticVoidMethod(cls.get(), id, value.get());
    } else {
      env->CallStaticVoidMethod(cls.get(), id);
    }
    return !ClearPending(env);
  }

 private:
  // The calling thread's env, attaching the thread when needed. An exception some earlier code left
  // pending is cleared: JNI allows almost no call while one is.
  JNIEnv* Env() {
    void* env = nullptr;
    jint rc = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
#ifdef __ANDROID__
      JNIEnv* attached = nullptr;
      rc = vm_->AttachCurrentThreadAsDaemon(&attached, nullptr);
      env = attached;
#else
      rc = vm_->AttachCurrentThreadAsDaemon(&env, nullptr);
#endif
    }
    if (rc != JNI_OK || !env) return nullptr;
    auto* e = static_cast<JNIEnv*>(env);
    ClearPending(e);
    return e;
  }

  JavaVM* vm_;
};

// HaulwayBridge.sendMessage: runs on whatever thread the host calls from; only queues. Nothing may
// escape into the VM, so a failure (a null name, no memory) drops the message.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
  if (!object || !method) return;
  try {
    std::string objectName = ToUtf8(env, object);
    std::string operation = ToUtf8(env, method);
    std::optional<std::string> text;
    if (arg) text = ToUtf8(env, arg);
    PostHostMessage(std::move(objectName), std::move(operation), std::move(text));
  } catch (...) {
  }
}

// HaulwayBridge.setSafeArea: the display's cut-out, from the activity's thread; the game reads it
// at its next layout.
void JNICALL NativeSetSafeArea(JNIEnv*, jclass, jint left, jint top, jint right, jint bottom) {
  auto pixels = [](jint v) { return v < 0 ? 0 : (v > 4096 ? 4096 : static_cast<int>(v)); };
  SetSafeAreaInsets({pixels(left), pixels(top), pixels(right), pixels(bottom)});
}

}  // namespace

std::shared_ptr<JavaInterop> MakeJniInterop(void* javaVm) {
  if (!javaVm) return nullptr;
  return std::make_shared<JniInterop>(static_cast<JavaVM*>(javaVm));
}

bool RegisterBridgeNatives(void* jniEnv, std::string_view bridgeClass) {
  auto* env = static_cast<JNIEnv*>(jniEnv);
  auto name = JniName(bridgeClass);
  if (!env || !name) return false;
  for (char& c : *name)
    if (c == '.') c = '/';
  ClearPending(env);
  LocalRef<jclass> cls(env, env->FindClass(name->c_str()));
  if (ClearPending(env) || !cls) return false;
  JNINativeMethod methods[] = {
      {const_cast<char*>("sendMessage"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeSendMessage)},
      {const_cast<char*>("setSafeArea"), const_cast<char*>("(IIII)V"), reinterpret_cast<void*>(&NativeSetSafeArea)},
  };
  jint rc = env->RegisterNatives(cls.get(), methods, 2);
  return !ClearPending(env) && rc == JNI_OK;
}

}  // namespace hw
