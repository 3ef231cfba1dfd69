#pragma once
// The framework's log facade. Debug output (information, debug, warnings) shows only when the
// framework is debugging: both the QBConfig and Platform slots are filled and either the
// "ShowAllLog" switch or the bridge's debug flag is on. Errors always show. Lines go to the
// given spdlog logger (the default one when none is given) as "[QB] message \n stack trace".
// The colour arguments of the callers are accepted and not used.
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>

namespace QB {

class GameEntryBase;

class QBDebug {
 public:
  explicit QBDebug(const GameEntryBase& registry, std::shared_ptr<spdlog::logger> logger = nullptr)
      : registry_(registry), logger_(std::move(logger)) {}

  bool IsDebug() const;

  void Log(std::string_view message, std::string_view colour = "FFCC00", std::string_view stackTrace = {}) const;
  void Info(std::string_view message, std::string_view colour = "FFCC00", std::string_view stackTrace = {}) const;
  void LogWarning(std::string_view message, std::string_view stackTrace = {}) const;
  void Error(std::string_view message, std::string_view stackTrace = {}) const;
  void LogError(std::string_view message, std::string_view stackTrace = {}) const {
    Log(message, "FF0008", stackTrace);
  }

  // "{0}".."{3}" filled with the arguments. A format that does not fit its arguments is logged as it stands.
  template <class... Args>
  void LogI(std::string_view format, const Args&... args) const {
    if (IsDebug()) Info(Fill(format, args...));
  }
  template <class... Args>
  void LogD(std::string_view format, const Args&... args) const {
    if (IsDebug()) Log(Fill(format, args...));
  }
  template <class... Args>
  void LogW(std::string_view format, const Args&... args) const {
    if (IsDebug()) LogWarning(Fill(format, args...));
  }
  template <class... Args>
  void LogDR(std::string_view format, const Args&... args) const {
    if (IsDebug()) LogError(Fill(format, args...));
  }
  template <class... Args>
  void LogDG(std::string_view format, const Args&... args) const {
    if (IsDebug()) Log(Fill(format, args...), "00FF00");
  }
  template <class... Args>
  void LogE(std::string_view format, const Args&... args) const {
    Error(Fill(format, args...));
  }
  template <class... Args>
  void LogEST(std::string_view stackTrace, std::string_view format, const Args&... args) const {
    Error(Fill(format, args...), stackTrace);
  }

  template <class... Args>
  static std::string Fill(std::string_view format, const Args&... args) {
    static_assert(sizeof...(Args) <= 4, "framework log calls take up to four arguments");
    try {
      return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error&) {
      return std::string(format);
    }
  }

 private:
  void Write(spdlog::level::level_enum level, std::string_view message, std::string_view stackTrace) const;
  const GameEntryBase& registry_;
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace QB
