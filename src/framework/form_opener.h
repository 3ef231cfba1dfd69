#pragma once
// How game rules open and close managed forms by name without knowing the panel manager.
// The menu's panel manager implements FormOpener; forms read their arguments by position.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace QB {

// One form argument: a text or a 32-bit integer.
using FormArg = std::variant<std::string, int32_t>;
using FormArgs = std::vector<FormArg>;
// Completion action handed to a form; may be empty.
using FormAction = std::function<void()>;

// Argument `index` as text / integer, or the fallback when it is missing or of the other kind.
std::string FormArgText(const FormArgs& args, std::size_t index, std::string fallback = {});
int32_t FormArgInt(const FormArgs& args, std::size_t index, int32_t fallback = 0);

class FormOpener {
 public:
  virtual ~FormOpener() = default;
  virtual void ShowForm(const std::string& formName, FormAction action, const FormArgs& parameters) = 0;
  virtual void CloseForm(const std::string& formName) = 0;
};

}  // namespace QB
