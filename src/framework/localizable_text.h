#pragma once
// A text element that can set its text again in the current language (a form refreshes all of
// its own when the language changes).
namespace QB {

class LocalizableText {
 public:
  virtual ~LocalizableText() = default;
  virtual void RefreshText() = 0;
};

}  // namespace QB
