/*
 * Chooses a design size by the device's memory, fits it to the screen's aspect and asks the
 * platform for that lower resolution. SetDesignContentScale leads: CheckRAMRunLevel fills
 * DesignWidth and DesignHeight, and WidenToAspect turns them into ScaleWidth and ScaleHeight,
 * which later calls reuse once they are set. OnApplicationResume repeats this, but only after a
 * first call.
 */
#include "framework/dynamic_set_resolution.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/scene_loader.h"

namespace QB {

std::string_view RAMRunLevelName(RAMRunLevel level) {
  switch (level) {
    case RAMRunLevel::RAM5M:
      return "RAM5M";
    case RAMRunLevel::RAM1G:
      return "RAM1G";
    case RAMRunLevel::RAM2G:
      return "RAM2G";
    case RAMRunLevel::RAM3G:
      return "RAM3G";
    default:
      return "Default";
  }
}

// Each limit belongs to the lower level: 2048 gives RAM1G and 2049 gives RAM2G. Above 4096 the
// level set before stays.
RAMRunLevel RAMRunLevelFor(int memoryMiB, RAMRunLevel current) {
  if (memoryMiB <= 1024) return RAMRunLevel::RAM5M;
  if (memoryMiB <= 2048) return RAMRunLevel::RAM1G;
  if (memoryMiB <= 3072) return RAMRunLevel::RAM2G;
  if (memoryMiB < 4097) return RAMRunLevel::RAM3G;
  return current;
}

std::optional<ScreenSize> WidenToAspect(float designWidth, float designHeight, ScreenSize screen) {
  // A zero side (an unset design size, a minimised window) has no aspect to widen to.
  if (!(designWidth > 0) || !(designHeight > 0) || screen.width <= 0 || screen.height <= 0) return std::nullopt;
  const double aspect = static_cast<double>(screen.width) / screen.height;
  ScreenSize size{static_cast<int32_t>(designWidth), static_cast<int32_t>(designHeight)};
  // A wider screen widens the design, any other makes it taller: with a 1280 x 720 design, a 2300
  // x 1080 screen gives 1533 x 720 and a 1920 x 1100 screen gives 1280 x 733.
  if (aspect > designWidth / designHeight)
    size.width = static_cast<int32_t>(std::floor(aspect * designHeight));
  else
    size.height = static_cast<int32_t>(std::floor(designWidth / aspect));
  // A result no narrower than the screen is dropped, so the resolution is only ever lowered.
  if (size.width >= screen.width) return std::nullopt;
  return size;
}

void DynamicSetResolution::Read(const nlohmann::json& fields, engine::LoadContext& ctx) {
  engine::Component::Read(fields, ctx);
  auto list = fields.find("DesignList");
  if (list == fields.end()) return;
  if (!list->is_array() || list->size() > DesignList.size()) {
    ctx.Error("DynamicSetResolution: \"DesignList\" must be up to five [width, height] pairs");
    return;
  }
  // A list shorter than DesignList leaves the remaining entries as they were.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& pair = (*list)[i];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
      ctx.Error("DynamicSetResolution: \"DesignList\" item " + std::to_string(i) + " is not [width, height]");
      return;
    }
    DesignList[i] = {pair[0].get<float>(), pair[1].get<float>()};
  }
}

void DynamicSetResolution::CheckRAMRunLevel(const ResolutionTarget& target) {
  const int memory = target.MemoryMiB();
  RAMLevel = RAMRunLevelFor(memory, RAMLevel);
  // The level's numeric value is the index, so RAMRunLevel and DesignList must keep the same
  // order.
  const engine::Vec2 design = DesignList[static_cast<std::size_t>(RAMLevel)];
  DesignWidth = static_cast<int32_t>(design.x);
  DesignHeight = static_cast<int32_t>(design.y);
  spdlog::info(">>> RAM Level {} / {}", memory, RAMRunLevelName(RAMLevel));
  spdlog::info(">>> DesignWidth {} DesignHeight {}", DesignWidth, DesignHeight);
}

void DynamicSetResolution::SetDesignContentScale(ResolutionTarget& target) {
  // Set before the early return, so a resume tries again even when this call finds no size to
  // apply.
  scaled_ = true;
  CheckRAMRunLevel(target);
  const ScreenSize screen = target.Screen();
  if (ScaleWidth == 0 || ScaleHeight == 0) {
    if (auto size = WidenToAspect(static_cast<float>(DesignWidth), static_cast<float>(DesignHeight), screen)) {
      ScaleWidth = size->width;
      ScaleHeight = size->height;
    }
  }
  if (ScaleWidth == 0 || ScaleHeight == 0) return;
  // Another parity each time, so the platform really applies the size again.
  ScaleWidth += (ScaleWidth % 2 != 0) ? -1 : 1;
  spdlog::info("forcing a lower resolution: target {} {}, current {} {}", ScaleWidth, ScaleHeight, screen.width,
               screen.height);
  target.SetResolution(ScaleWidth, ScaleHeight, true);
}

void DynamicSetResolution::OnApplicationResume(ResolutionTarget& target) {
  if (scaled_) SetDesignContentScale(target);
}

}  // namespace QB
