#include "tables/number_text.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <array>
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
  // The HUD shows the same few numbers frame after frame (distance, coins, fuel): the latest
  // texts are kept by value, so ICU runs only when a number changes.
  struct Recent {
    long long value = 0;
    std::string text;
  };
  std::array<Recent, 8> recent;
};

NumberText::NumberText(std::string icu_locale) { SetLocale(std::move(icu_locale)); }
NumberText::~NumberText() = default;

std::string NumberText::FormatN0(long long value) const {
  if (!formatter_) formatter_ = std::make_unique<Formatter>(name_);
  Formatter::Recent& slot = formatter_->recent[static_cast<unsigned long long>(value) % formatter_->recent.size()];
  if (!slot.text.empty() && slot.value == value) return slot.text;
  std::string out = Format(value);
  slot.value = value;
  slot.text = out;
  return out;
}

std::string NumberText::Format(long long value) const {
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
