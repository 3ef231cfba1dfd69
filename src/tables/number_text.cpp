#include "tables/number_text.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <utility>

namespace tables {

namespace {

// Digits stay 0-9 in every language (as the stores and the rest of the screens show them); only
// the separators follow the locale.
icu::Locale NumberLocale(const std::string& name) {
  icu::Locale loc = icu::Locale::createCanonical(name.c_str());
  UErrorCode status = U_ZERO_ERROR;
  loc.setKeywordValue("numbers", "latn", status);
  return loc;
}

}  // namespace

struct NumberText::Formatter {
  // N0 groups every number of four or more digits, whatever the locale's minimum grouping says.
  explicit Formatter(const std::string& name)
      : n0(icu::number::NumberFormatter::with()
               .precision(icu::number::Precision::integer())
               .grouping(UNUM_GROUPING_ON_ALIGNED)
               .locale(NumberLocale(name))) {}
  icu::number::LocalizedNumberFormatter n0;
};

NumberText::NumberText(std::string icu_locale) { SetLocale(std::move(icu_locale)); }
NumberText::~NumberText() = default;

std::string NumberText::FormatN0(long long value) const {
  if (!formatter_) formatter_ = std::make_unique<Formatter>(name_);
  UErrorCode status = U_ZERO_ERROR;
  auto formatted = formatter_->n0.formatInt(static_cast<int64_t>(value), status);
  if (U_FAILURE(status)) return std::to_string(value);
  icu::UnicodeString text = formatted.toString(status);
  if (U_FAILURE(status)) return std::to_string(value);
  std::string out;
  text.toUTF8String(out);
  return out;
}

void NumberText::SetLocale(std::string icu_locale) {
  name_ = icu_locale.empty() ? "en_US" : std::move(icu_locale);
  formatter_.reset();
}

std::string NumberText::FormatDecimalForLog(double value) const {
  UErrorCode status = U_ZERO_ERROR;
  auto formatted = icu::number::NumberFormatter::withLocale(NumberLocale(name_)).formatDouble(value, status);
  if (U_FAILURE(status)) return std::to_string(value);
  std::string out;
  formatted.toString(status).toUTF8String(out);
  return out;
}

}  // namespace tables
