#pragma once
// A picture with one sample line per language, for checking every script at a glance: the
// language's name, then a text with parameters and a grouped number in that language.
#include <string>

#include "localization/localized_manager.h"

namespace engine::text {
class TextRenderer;
}

namespace localization {

// The sample text of one language (its number locale is set while it is made).
std::string SampleLine(LocalizedManager& manager, LanguageEnum lang);

// Writes the sheet as a PNG; false when it cannot be written.
bool WriteLanguageSheet(const std::string& png_path, LocalizedManager& manager, engine::text::TextRenderer& text);

}  // namespace localization
