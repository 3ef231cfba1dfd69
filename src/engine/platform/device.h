#pragma once
// What the game asks of the device: its language, memory, model, network reachability, opening
// an external link and vibration. On desktop vibration and links are logged (links are opened
// only when allowed, and only http and https ones).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Device {
 public:
  // The user's preferred language as an English name ("English", "ChineseSimplified", "Japanese"...),
  // from the locale; "English" when unknown.
  std::string Language() const;
  // The locale code it came from ("zh_CN", "de").
  std::string LocaleCode() const;
  int MemoryMiB() const;
  std::string Model() const;
  // 0 not reachable, 1 carrier data, 2 local area network (the desktop reports 2 unless told otherwise).
  int NetworkReachability() const { return reachability_; }
  void SetNetworkReachability(int r) { reachability_ = r; }

  // Returns false for anything but an http(s) address.
  bool OpenUrl(const std::string& url);
  void Vibrate(int milliseconds = 100);
  // Where a vibration goes besides the log (a game controller's rumble).
  void SetVibrationSink(std::function<void(int milliseconds)> sink) { vibration_sink_ = std::move(sink); }
  void SetOpenUrlsForReal(bool open) { open_for_real_ = open; }

  // What was asked, for tests and scripted runs.
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  int Vibrations() const { return vibrations_; }

  // Language names by locale prefix; exposed for tests.
  static std::string LanguageForLocale(const std::string& code);

 private:
  int reachability_ = 2;
  bool open_for_real_ = false;
  std::vector<std::string> opened_;
  int vibrations_ = 0;
  std::function<void(int)> vibration_sink_;
};

}  // namespace engine
