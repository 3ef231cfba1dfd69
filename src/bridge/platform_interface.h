#pragma once
// The native call channel under the platform bridge: one operation per native call. The
// defaults answer with neutral values (nothing done, false, empty, 0); the simulated platform
// of the desktop build and, on Android, the JNI channel (jni_method_table.h) override them.
// A platform answers asynchronously through the bridge's NativeReceiver.
#include <cstdint>
#include <string>

namespace QB {

class PlatformInterface {
 public:
  virtual ~PlatformInterface() = default;

  virtual void InitSdk(int32_t /*type*/) {}
  virtual void HideLogo() {}
  virtual void Vibrate(int32_t /*milliseconds*/) {}
  virtual void CheckVersion() {}
  virtual bool IsIphoneX() { return false; }
  virtual std::string GetChannel() { return {}; }
  virtual void Login(int32_t /*type*/) {}
  virtual bool IsVisitor() { return false; }
  virtual bool CheckAd(int32_t /*type*/, const std::string& /*placement*/) { return false; }
  virtual void ShowAd(int32_t /*type*/, const std::string& /*placement*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void CloseAd(int32_t /*type*/) {}
  virtual bool CheckConfigAd(const std::string& /*requestJson*/) { return false; }
  virtual void ShowConfigAd(const std::string& /*requestJson*/) {}
  virtual void CloseConfigAd(const std::string& /*requestJson*/) {}
  virtual void ToShare(const std::string& /*title*/, const std::string& /*content*/, const std::string& /*url*/) {}
  virtual void OnEventCount(const std::string& /*eventName*/, const std::string& /*paramJson*/) {}
  virtual void OnEventUserProperty(const std::string& /*name*/, const std::string& /*json*/) {}
  virtual void OnUserProperty(const std::string& /*name*/, const std::string& /*json*/) {}
  virtual void Rate(int32_t /*stars*/) {}
  virtual void CopyToClipboard(const std::string& text) { CustomMethod("copyTextToClipboard", text); }
  virtual void DownloadApp(const std::string& /*url*/) {}
  virtual void OnCheckHotfix() {}
  virtual int32_t GetVersionCode() { return 0; }
  virtual void ExitGame() { CustomMethod("ExitGame", ""); }
  virtual void OnLoginOut() {}
  virtual std::string GetIDFVAndUA() { return {}; }
  virtual void CustomMethod(const std::string& /*name*/, const std::string& /*text*/) {}
  // A custom method called without its parameter (null on the native side, not an empty text).
  virtual void CustomMethodWithoutText(const std::string& /*name*/) {}
  virtual void CustomProjectMethod(const std::string& /*name*/, const std::string& /*text*/) {}
  virtual std::string CustomMethodByString(const std::string& /*name*/, const std::string& /*text*/) { return {}; }
  virtual std::string CustomProjectMethodByString(const std::string& /*name*/, const std::string& /*text*/) {
    return {};
  }
  virtual std::string GetAlbumPath() { return {}; }
  virtual void BuylyCatchException(const std::string& /*text*/) {}
  virtual void RecordCustomException(const std::string& /*name*/, const std::string& /*reason*/,
                                     const std::string& /*stackText*/) {}
  virtual void ChangeOrientation(int32_t /*orientation*/) {}
  virtual void StatOpenAppTime(const std::string& /*key*/, const std::string& /*network*/) {}
};

}  // namespace QB
