#include "tables/number_text.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>

namespace tables {

namespace {

struct NumberLocaleState {
  std::string name = "en_US";
  std::optional<icu::number::LocalizedNumberFormatter> formatter;
};

NumberLocaleState& State() {
  static NumberLocaleState state;
  return state;
}

// Digits stay 0-9 in every language (as the stores and the rest of the screens show them); only
// the separators follow the locale.
icu::Locale NumberLocale(const std::string& name) {
  icu::Locale loc = icu::Locale::createCanonical(name.c_str());
  UErrorCode status = U_ZERO_ERROR;
  loc.setKeywordValue("numbers", "latn", status);
  return loc;
}

const icu::number::LocalizedNumberFormatter& Formatter() {
  auto& s = State();
  if (!s.formatter) {
    // N0 groups every number of four or more digits, whatever the locale's minimum grouping says.
    s.formatter = icu::number::NumberFormatter::with()
                      .precision(icu::number::Precision::integer())
                      .grouping(UNUM_GROUPING_ON_ALIGNED)
                      .locale(NumberLocale(s.name));
  }
  return *s.formatter;
}

}  // namespace

std::string FormatN0(long long value) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatted = Formatter().formatInt(static_cast<int64_t>(value), status);
  if (U_FAILURE(status)) return std::to_string(value);
  icu::UnicodeString text = formatted.toString(status);
  if (U_FAILURE(status)) return std::to_string(value);
  std::string out;
  text.toUTF8String(out);
  return out;
}

void SetNumberLocale(std::string icu_locale) {
  auto& s = State();
  s.name = icu_locale.empty() ? "en_US" : std::move(icu_locale);
  s.formatter.reset();
}

std::string NumberLocaleName() { return State().name; }

std::string FormatDecimalForLog(double value) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatted = icu::number::NumberFormatter::withLocale(NumberLocale(State().name)).formatDouble(value, status);
  if (U_FAILURE(status)) return std::to_string(value);
  std::string out;
  formatted.toString(status).toUTF8String(out);
  return out;
}

}  // namespace tables
