#pragma once
// The Android channel: every operation is a static-method call of the native layer's base or
// service class (names and signatures in jni_method_table.h). Built only with CRESTLINE_JNI; the
// Android host makes one with its Java VM and hands it to the bridge (PlatformComponent::SetChannel).
// A call the native side fails is logged and answered with the neutral value; nothing is thrown.
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "bridge/platform_interface.h"

namespace QB {

class JniComponent : public PlatformInterface {
 public:
  // `serviceClass` as the bridge names it ("com.qb.service.JniService"). The service class is
  // looked up first, then the base class.
  JniComponent(JavaVM* vm, std::string_view serviceClass);
  ~JniComponent() override;

  void InitSdk(int32_t type) override { CallVoid("InitSdk", type); }
  void HideLogo() override { CallVoid("HideLogo"); }
  void Vibrate(int32_t ms) override { CallVoid("Vibrate", ms); }
  bool IsIphoneX() override { return CallBool("IsIphoneX"); }
  std::string GetChannel() override { return CallString("GetChannel"); }
  void Login(int32_t type) override { CallVoid("Login", type); }
  bool IsVisitor() override { return CallBool("IsVisitor"); }
  bool CheckAd(int32_t type, const std::string& placement) override { return CallBool("CheckAd", type, placement); }
  void ShowAd(int32_t type, const std::string& placement, int32_t x, int32_t y) override {
    CallVoid("ShowAd", type, placement, x, y);
  }
  void CloseAd(int32_t type) override { CallVoid("CloseAd", type); }
  bool CheckConfigAd(const std::string& json) override { return CallBool("CheckConfigAd", json); }
  void ShowConfigAd(const std::string& json) override { CallVoid("ShowConfigAd", json); }
  void CloseConfigAd(const std::string& json) override { CallVoid("CloseConfigAd", json); }
  void ToShare(const std::string& title, const std::string& content, const std::string& url) override {
    CallVoid("ToShare", title, content, url);
  }
  void OnEventCount(const std::string& name, const std::string& json) override { CallVoid("OnEventCount", name, json); }
  void OnEventUserProperty(const std::string& name, const std::string& json) override {
    CallVoid("OnEventUserProperty", name, json);
  }
  void OnUserProperty(const std::string& name, const std::string& json) override {
    CallVoid("OnUserProperty", name, json);
  }
  void Rate(int32_t stars) override { CallVoid("Rate", stars); }
  void DownloadApp(const std::string& url) override { CallVoid("DownloadApp", url); }
  void OnCheckHotfix() override { CallVoid("OnCheckHotfix"); }
  int32_t GetVersionCode() override;
  void OnLoginOut() override { CallVoid("OnLoginOut"); }
  void CustomMethod(const std::string& name, const std::string& text) override { CallVoid("CustomMethod", name, text); }
  void CustomMethodWithoutText(const std::string& name) override { CallVoid("CustomMethod", name, nullptr); }
  void CustomProjectMethod(const std::string& name, const std::string& text) override;
  std::string CustomMethodByString(const std::string& name, const std::string& text) override {
    return CallString("CustomMethodByString", name, text);
  }
  std::string CustomProjectMethodByString(const std::string& name, const std::string& text) override;
  std::string GetAlbumPath() override { return CallString("GetAlbumPath"); }
  void BuylyCatchException(const std::string& text) override { CallVoid("BuylyCatchException", text); }
  void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stack) override;
  void ChangeOrientation(int32_t orientation) override { CallVoid("ChangeOrientation", orientation); }
  void StatOpenAppTime(const std::string& key, const std::string& network) override {
    CallVoid("StatOpenAppTime", key, network);
  }

 private:
  struct Call {
    JNIEnv* env;
    jclass cls;
    jmethodID method;
  };
  JNIEnv* Env() const;
  // The class and static method of an operation; `methodName` empty: the table's name.
  std::optional<Call> Prepare(std::string_view operation, std::string_view methodName) const;
  template <class... Args>
  void CallVoid(std::string_view operation, const Args&... args);
  template <class... Args>
  void CallVoidNamed(std::string_view operation, std::string_view methodName, const Args&... args);
  template <class... Args>
  bool CallBool(std::string_view operation, const Args&... args);
  template <class... Args>
  std::string CallString(std::string_view operation, const Args&... args);
  template <class... Args>
  std::string CallStringNamed(std::string_view operation, std::string_view methodName, const Args&... args);

  JavaVM* vm_;
  jclass service_ = nullptr;
  jclass base_ = nullptr;
};

}  // namespace QB
