#pragma once
// Arrays kept in the stored preferences as one text: integers joined by "|", texts joined by a
// separator (a line feed unless given). Items that contain the separator are escaped; see
// escaped_list.h. A missing key or an empty text is an empty array, or `size` copies of the
// default in the overloads that take one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Preferences;
}

namespace QB {

class PlayerPrefsExtension {
 public:
  explicit PlayerPrefsExtension(engine::Preferences& preferences) : preferences_(preferences) {}

  // False (and the key set to the empty text) when the write failed.
  bool SetIntArray(std::string_view key, const std::vector<int32_t>& values);
  // Pieces that are not whole numbers are skipped (and logged).
  std::vector<int32_t> GetIntArray(std::string_view key) const;
  std::vector<int32_t> GetIntArray(std::string_view key, int32_t defaultValue, std::size_t size) const;

  bool SetStringArray(std::string_view key, const std::vector<std::string>& values, std::string_view separator = "\n");
  std::vector<std::string> GetStringArray(std::string_view key, std::string_view separator = "\n") const;
  std::vector<std::string> GetStringArray(std::string_view key, std::string_view separator,
                                          const std::string& defaultValue, std::size_t size) const;

 private:
  bool Store(std::string_view key, const std::string& text);
  engine::Preferences& preferences_;
};

}  // namespace QB
