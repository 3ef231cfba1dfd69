#pragma once
// Read-only store of the game's shipped resources, looked up by resource name
// ("DBModel/tmpl_carDBModel", "Panel/TipsPanel", "Atlas/Common", "ui/car/3").
// A name maps to a file under one of the roots, searched in the order they were added;
// the file is the name itself or the name plus one of the given extensions.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore {
 public:
  AssetStore() = default;
  explicit AssetStore(std::vector<std::filesystem::path> roots);

  void AddRoot(std::filesystem::path root);
  const std::vector<std::filesystem::path>& Roots() const { return roots_; }

  // The file that serves `name`, trying the bare name and then each extension (".json", ".bytes", ...).
  // Names that try to leave the roots ("..", absolute paths) are refused.
  std::optional<std::filesystem::path> Find(std::string_view name,
                                            std::initializer_list<std::string_view> extensions = {}) const;

  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name,
                                                     std::initializer_list<std::string_view> extensions = {}) const;
  std::optional<std::string> ReadText(std::string_view name,
                                      std::initializer_list<std::string_view> extensions = {}) const;

 private:
  std::vector<std::filesystem::path> roots_;
};

// Whole-file helpers shared by the asset store and the writable folder.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
