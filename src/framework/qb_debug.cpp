/*
 * Decides whether a line is shown and passes it to spdlog. Log, Info and LogWarning ask IsDebug
 * first, while Error goes straight to Write.
 */
#include "framework/qb_debug.h"

#include "framework/game_entry_base.h"
#include "framework/platform_component_base.h"
#include "framework/qb_config_component.h"
#include "framework/qb_constant.h"

namespace QB {

// The slots are read again on each call, so debug lines begin to show once both are filled. The
// bridge is asked only when the configuration switch is off.
bool QBDebug::IsDebug() const {
  if (!registry_.QBConfig || !registry_.Platform) return false;
  return registry_.QBConfig->CustomBool(QBConstant::Config::ShowAllLog) || registry_.Platform->IsDebug();
}

void QBDebug::Write(spdlog::level::level_enum level, std::string_view message, std::string_view stackTrace) const {
  // The default logger is looked up per line, so replacing it later takes effect here too.
  spdlog::logger& out = logger_ ? *logger_ : *spdlog::default_logger_raw();
  out.log(level, "[QB] {} \n {}", message, stackTrace);
}

void QBDebug::Log(std::string_view message, std::string_view, std::string_view stackTrace) const {
  if (IsDebug()) Write(spdlog::level::info, message, stackTrace);
}

void QBDebug::Info(std::string_view message, std::string_view, std::string_view stackTrace) const {
  if (IsDebug()) Write(spdlog::level::info, message, stackTrace);
}

void QBDebug::LogWarning(std::string_view message, std::string_view stackTrace) const {
  if (IsDebug()) Write(spdlog::level::warn, message, stackTrace);
}

void QBDebug::Error(std::string_view message, std::string_view stackTrace) const {
  Write(spdlog::level::err, message, stackTrace);
}

}  // namespace QB
