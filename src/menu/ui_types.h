#pragma once
// Where a managed form is placed and how showing it treats the other forms.
// Stored as 32-bit integers; only append.
#include <cstdint>

namespace menu {

enum class UIFormPositionType : std::int32_t { Normal = 0, Fixed = 1, PopUp = 2 };
enum class UIFormShowType : std::int32_t { Normal = 0, BackChange = 1, HideOthers = 2 };

struct UIType {
  UIFormPositionType PositionType = UIFormPositionType::Normal;
  UIFormShowType ShowType = UIFormShowType::Normal;
};

}  // namespace menu
