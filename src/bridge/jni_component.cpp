/*
 * Turns C++ channel calls into JNI static calls and converts their results back. Prepare resolves
 * an operation name to an environment, a class and a method id; the call templates then pack their
 * arguments into Args, make the call and check it with Failed before using the result. The two
 * global class references taken in the constructor are shared by the later calls and released in
 * the destructor. On a thread that is not attached to the VM there is no environment, so a call
 * does nothing and returns its neutral value.
 */
#include "bridge/jni_component.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "bridge/jni_method_table.h"

namespace QB {

namespace {

// FindClass wants slashes, so "com.qb.service.JniService" becomes "com/qb/service/JniService"; a
// name that already has slashes passes unchanged. A failed lookup leaves a Java exception pending,
// which has to be cleared before further JNI calls. The caller owns the returned global reference.
jclass GlobalClass(JNIEnv* env, std::string_view dotted) {
  std::string slashed(dotted);
  std::replace(slashed.begin(), slashed.end(), '.', '/');
  jclass local = env->FindClass(slashed.c_str());
  if (!local) {
    env->ExceptionClear();
    spdlog::error("native class {} not found", dotted);
    return nullptr;
  }
  // A local reference ends when control returns to Java, while the class is kept for the life of
  // the component, so it is promoted to a global one.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

// Arguments as JNI values; strings become local references released after the call.
struct Args {
  JNIEnv* env;
  std::vector<jvalue> values;
  std::vector<jobject> locals;
  explicit Args(JNIEnv* e) : env(e) {}
  ~Args() {
    for (jobject o : locals) env->DeleteLocalRef(o);
  }
  void Add(int32_t i) {
    jvalue v{};
    v.i = i;
    values.push_back(v);
  }
  // The reference is stored twice: in values for the call and in locals so that the destructor
  // releases it. NewStringUTF reads up to the first zero byte, so text after an embedded one is
  // not passed.
  void Add(const std::string& s) {
    jvalue v{};
    v.l = env->NewStringUTF(s.c_str());
    locals.push_back(v.l);
    values.push_back(v);
  }
  void Add(std::nullptr_t) {  // a string parameter passed as null
    jvalue v{};
    v.l = nullptr;
    values.push_back(v);
  }
};

// Consumes the reference: the object is a local reference to a Java string and is deleted here. A
// null object gives an empty text.
std::string ToString(JNIEnv* env, jobject object) {
  if (!object) return {};
  const char* chars = env->GetStringUTFChars(static_cast<jstring>(object), nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(static_cast<jstring>(object), chars);
  env->DeleteLocalRef(object);
  return out;
}

// Clears the pending exception as well as reporting it, so it answers true only once per failure.
// It has to follow each Java call directly, since most JNI functions may not run while an
// exception is pending.
bool Failed(JNIEnv* env, std::string_view operation) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  spdlog::error("native call {} failed", operation);
  return true;
}

}  // namespace

JniComponent::JniComponent(JavaVM* vm, std::string_view serviceClass) : vm_(vm) {
  if (JNIEnv* env = Env()) {
    service_ = GlobalClass(env, serviceClass);
    base_ = GlobalClass(env, jni::kBaseClass);
  }
}

JniComponent::~JniComponent() {
  if (JNIEnv* env = Env()) {
    if (service_) env->DeleteGlobalRef(service_);
    if (base_) env->DeleteGlobalRef(base_);
  }
}

JNIEnv* JniComponent::Env() const {
  JNIEnv* env = nullptr;
  if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return env;
}

// An empty methodName falls back to the table: "Login" gives service_, "onLogin" and "(I)V". The
// project operations have an empty name in the table, so an empty name from their caller ends in a
// failed lookup, which is logged. The name and signature are copied into strings because JNI needs
// zero-terminated text and a string_view does not promise it.
std::optional<JniComponent::Call> JniComponent::Prepare(std::string_view operation, std::string_view methodName) const {
  JNIEnv* env = Env();
  const jni::NativeMethod* entry = jni::Find(operation);
  if (!env || !entry) return std::nullopt;
  jclass cls = entry->cls == jni::NativeClass::Base ? base_ : service_;
  const std::string name(methodName.empty() ? entry->method : methodName);
  jmethodID method = cls ? env->GetStaticMethodID(cls, name.c_str(), std::string(entry->signature).c_str()) : nullptr;
  if (!method) {
    env->ExceptionClear();
    spdlog::error("native method {} not found", name);
    return std::nullopt;
  }
  return Call{env, cls, method};
}

template <class... A>
void JniComponent::CallVoid(std::string_view operation, const A&... args) {
  CallVoidNamed(operation, {}, args...);
}

template <class... A>
void JniComponent::CallVoidNamed(std::string_view operation, std::string_view methodName, const A&... args) {
  auto call = Prepare(operation, methodName);
  if (!call) return;
  // The fold adds the arguments from left to right, so their order and types must match the
  // signature in the table; JNI does not convert them.
  Args values(call->env);
  (values.Add(args), ...);
  call->env->CallStaticVoidMethodA(call->cls, call->method, values.values.data());
  Failed(call->env, operation);
}

template <class... A>
bool JniComponent::CallBool(std::string_view operation, const A&... args) {
  auto call = Prepare(operation, {});
  if (!call) return false;
  Args values(call->env);
  (values.Add(args), ...);
  const jboolean result = call->env->CallStaticBooleanMethodA(call->cls, call->method, values.values.data());
  // The returned value is meaningless after an exception, so Failed is asked first. A failed call
  // and a Java false look the same to the caller.
  return !Failed(call->env, operation) && result == JNI_TRUE;
}

template <class... A>
std::string JniComponent::CallStringNamed(std::string_view operation, std::string_view methodName, const A&... args) {
  auto call = Prepare(operation, methodName);
  if (!call) return {};
  Args values(call->env);
  (values.Add(args), ...);
  jobject result = call->env->CallStaticObjectMethodA(call->cls, call->method, values.values.data());
  if (Failed(call->env, operation)) return {};
  return ToString(call->env, result);
}

template <class... A>
std::string JniComponent::CallString(std::string_view operation, const A&... args) {
  return CallStringNamed(operation, {}, args...);
}

int32_t JniComponent::GetVersionCode() {
  auto call = Prepare("GetVersionCode", {});
  if (!call) return 0;
  const jint code = call->env->CallStaticIntMethod(call->cls, call->method);
  return Failed(call->env, "GetVersionCode") ? 0 : code;
}

// Project methods are named by their first argument.
void JniComponent::CustomProjectMethod(const std::string& name, const std::string& text) {
  // The name selects the Java method and is not passed on; only the text is an argument, which
  // matches the one-string signature in the table.
  CallVoidNamed("CustomProjectMethod", name, text);
}

std::string JniComponent::CustomProjectMethodByString(const std::string& name, const std::string& text) {
  return CallStringNamed("CustomProjectMethodByString", name, text);
}

// Args carries only integers and strings, so the Throwable argument is built by hand here instead
// of going through CallVoid.
void JniComponent::RecordCustomException(const std::string& name, const std::string& reason, const std::string&) {
  JNIEnv* env = Env();
  const jni::NativeMethod* entry = jni::Find("RecordCustomException");
  if (!env || !entry || !base_) return;
  // The stack text of the game is sent through LogNormal by the bridge; the exception carries
  // the name and the reason.
  jclass exceptionClass = env->FindClass("java/lang/Exception");
  jmethodID ctor = exceptionClass ? env->GetMethodID(exceptionClass, "<init>", "(Ljava/lang/String;)V") : nullptr;
  jmethodID log =
      env->GetStaticMethodID(base_, std::string(entry->method).c_str(), std::string(entry->signature).c_str());
  if (!ctor || !log) {
    env->ExceptionClear();
    return;
  }
  // The two texts become one message: "LoadError" and "no file" give "LoadError:no file".
  jstring message = env->NewStringUTF((name + ":" + reason).c_str());
  jobject exception = env->NewObject(exceptionClass, ctor, message);
  env->CallStaticVoidMethod(base_, log, exception);
  Failed(env, "RecordCustomException");
  env->DeleteLocalRef(exception);
  env->DeleteLocalRef(message);
  env->DeleteLocalRef(exceptionClass);
}

}  // namespace QB
