#pragma once
// Lowers the rendering resolution on devices with little memory: the memory size picks a level,
// the level picks a design size, the design size is widened to the screen's aspect, and the
// screen is set to that size. It runs again when the application resumes and when the window
// changes size.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace QB {

enum class RAMRunLevel : int32_t { Default = 0, RAM5M = 1, RAM1G = 2, RAM2G = 3, RAM3G = 4 };
std::string_view RAMRunLevelName(RAMRunLevel level);

// Up to 1024 MB RAM5M, up to 2048 RAM1G, up to 3072 RAM2G, below 4097 RAM3G; more keeps `current`.
RAMRunLevel RAMRunLevelFor(int memoryMiB, RAMRunLevel current);

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The design size widened to the screen's aspect ratio, when that is narrower than the screen;
// nothing when it is not, or when either size has a zero side.
std::optional<ScreenSize> WidenToAspect(float designWidth, float designHeight, ScreenSize screen);

// Where the chosen resolution goes (the host's renderer).
class ResolutionTarget {
 public:
  virtual ~ResolutionTarget() = default;
  virtual ScreenSize Screen() const = 0;
  virtual int MemoryMiB() const = 0;
  virtual void SetResolution(int32_t width, int32_t height, bool fullScreen) = 0;
};

class DynamicSetResolution : public engine::ComponentT<DynamicSetResolution> {
 public:
  RAMRunLevel RAMLevel = RAMRunLevel::Default;
  std::array<engine::Vec2, 5> DesignList{};  // design size of each level
  int32_t DesignWidth = 0;
  int32_t DesignHeight = 0;
  int32_t ScaleWidth = 0;
  int32_t ScaleHeight = 0;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  void CheckRAMRunLevel(const ResolutionTarget& target);
  void SetDesignContentScale(ResolutionTarget& target);
  // After a pause, or a window resize: scales again if it scaled before.
  void OnApplicationResume(ResolutionTarget& target);
  bool Scaled() const { return scaled_; }

 private:
  bool scaled_ = false;
};

}  // namespace QB
