#pragma once
// Whole numbers shown to the player ("N0"): the number locale's group separators and no
// decimals. One per game context (GameContext::numbers): the language code sets its locale when
// the player's language changes, and every on-screen number goes through its FormatN0.
#include <memory>
#include <string>

namespace tables {

class NumberText {
 public:
  // ICU locale id such as "en_US", "de", "ar", "zh_Hant"; empty means "en_US".
  explicit NumberText(std::string icu_locale = "en_US");
  ~NumberText();
  NumberText(const NumberText&) = delete;
  NumberText& operator=(const NumberText&) = delete;

  std::string FormatN0(long long value) const;
  void SetLocale(std::string icu_locale);
  // The locale id (named in diagnostics as the culture).
  const std::string& LocaleName() const { return name_; }
  // A number with its decimals as the locale writes it (diagnostics only).
  std::string FormatDecimalForLog(double value) const;

  // The number-parsing fallback (DBTool::DoParseTest) logs its culture diagnostic only the first
  // time it runs with this culture's context.
  bool FormatTest = false;

 private:
  struct Formatter;
  std::string Format(long long value) const;  // through ICU, every time
  std::string name_;
  mutable std::unique_ptr<Formatter> formatter_;  // made on first use, again after a locale change
};

}  // namespace tables
