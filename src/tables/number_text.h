#pragma once
// Whole numbers shown to the player ("N0"): the current number locale's group separators and
// no decimals. Every on-screen number goes through FormatN0.
#include <string>

namespace tables {

std::string FormatN0(long long value);
// ICU locale id such as "en_US", "de", "ar", "zh_Hant". The language code calls this when the
// player's language changes; the default is "en_US".
void SetNumberLocale(std::string icu_locale);
// The current number locale id (used in diagnostics as the culture name).
std::string NumberLocaleName();
// A number with its decimals as the current number locale writes it (diagnostics only).
std::string FormatDecimalForLog(double value);

}  // namespace tables
