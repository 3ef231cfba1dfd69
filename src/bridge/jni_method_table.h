#pragma once
// The native Android layer's names, in one place: which class and static method each channel
// operation calls, and its JNI signature. The desktop build has no JNI channel (it uses the
// simulated platform); an Android build's channel performs these calls and nothing else.
#include <array>
#include <string_view>

namespace QB::jni {

// Base class of the native layer, and the service class the bridge names at creation.
inline constexpr std::string_view kBaseClass = "com/qb/jni/JniService";
inline constexpr std::string_view kServiceClass = "com/qb/service/JniService";

enum class NativeClass { Base, Service };

struct NativeMethod {
  std::string_view operation;  // PlatformInterface operation
  NativeClass cls;
  std::string_view method;     // static method name
  std::string_view signature;  // JNI type signature
};

inline constexpr std::array<NativeMethod, 31> kMethods = {{
    {"InitSdk", NativeClass::Service, "initSdk", "(I)V"},
    {"HideLogo", NativeClass::Service, "hideLogo", "()V"},
    {"Vibrate", NativeClass::Service, "vibrate", "(I)V"},
    {"IsIphoneX", NativeClass::Base, "isIphoneX", "()Z"},
    {"GetChannel", NativeClass::Base, "getChannel", "()Ljava/lang/String;"},
    {"Login", NativeClass::Service, "onLogin", "(I)V"},
    {"IsVisitor", NativeClass::Service, "isVisitor", "()Z"},
    {"CheckAd", NativeClass::Base, "checkAd", "(ILjava/lang/String;)Z"},
    {"ShowAd", NativeClass::Base, "showAd", "(ILjava/lang/String;II)V"},
    {"CloseAd", NativeClass::Base, "closeAd", "(I)V"},
    {"CheckConfigAd", NativeClass::Base, "CheckConfigAd", "(Ljava/lang/String;)Z"},
    {"ShowConfigAd", NativeClass::Base, "ShowConfigAd", "(Ljava/lang/String;)V"},
    {"CloseConfigAd", NativeClass::Base, "CloseConfigAd", "(Ljava/lang/String;)V"},
    {"ToShare", NativeClass::Service, "toShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"OnEventCount", NativeClass::Base, "onEventCount", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"OnEventUserProperty", NativeClass::Base, "onEventUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"OnUserProperty", NativeClass::Base, "onUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"Rate", NativeClass::Service, "rate", "(I)V"},
    {"DownloadApp", NativeClass::Service, "downloadApp", "(Ljava/lang/String;)V"},
    {"OnCheckHotfix", NativeClass::Service, "OnCheckHotfix", "()V"},
    {"GetVersionCode", NativeClass::Service, "getVersionCode", "()I"},
    {"OnLoginOut", NativeClass::Service, "OnLoginOut", "()V"},
    {"CustomMethod", NativeClass::Base, "customMethod", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"CustomMethodByString", NativeClass::Base, "customMethodByString",
     "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
    {"GetAlbumPath", NativeClass::Service, "getAlbumPath", "()Ljava/lang/String;"},
    {"BuylyCatchException", NativeClass::Service, "buylyCatchException", "(Ljava/lang/String;)V"},
    {"RecordCustomException", NativeClass::Base, "logException", "(Ljava/lang/Throwable;)V"},
    {"ChangeOrientation", NativeClass::Service, "ChangeOrientation", "(I)V"},
    {"StatOpenAppTime", NativeClass::Service, "StatOpenAppTime", "(Ljava/lang/String;Ljava/lang/String;)V"},
    // Project methods are named by their first argument; the signature is the same for all.
    {"CustomProjectMethod", NativeClass::Service, "", "(Ljava/lang/String;)V"},
    {"CustomProjectMethodByString", NativeClass::Service, "", "(Ljava/lang/String;)Ljava/lang/String;"},
}};

// The entry of an operation, or nullptr.
constexpr const NativeMethod* Find(std::string_view operation) {
  for (const NativeMethod& m : kMethods)
    if (m.operation == operation) return &m;
  return nullptr;
}

}  // namespace QB::jni
