#pragma once
// Rows of the vehicle, part, part-description and map tables. Fields are the table columns in
// file order; texts are localization keys.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "tables/db_model.h"

namespace tables {

struct tmpl_carEntity {
  static constexpr bool kRowsRequired = true;  // the game cannot run without these rows
  using KeyType = int;
  int id = 0;
  std::string name;
  int order = 0;
  std::string unlock;  // unlock code: "-1", "1:n" coins, "2:n" gems, "3:n" videos, "4:n" sign-ins
  // Kept for the file layout only: driving properties come from the vehicle template and parts.
  std::string fuel;
  std::string gravity;
  std::string maxMotorTorque;
  std::string maxSpeed;
  std::string motorSpeed;
  std::string motorTime;
  std::string brakeTime;
  std::string rotateForce;
  std::string dampingRatio;
  std::string frequency;
  std::string friction;
  std::string gravityScale;
  std::string rearWheelsize;
  std::string frontWheelsize;
  std::string rollCage;
  std::string rearHeight;
  std::string frontHeight;
  std::string seat;
  std::string fork;
  std::string partNumber;
  std::string resourcesID;
  std::string des;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_carEntity>> Columns();
};

struct tmpl_partsEntity {
  static constexpr bool kRowsRequired = true;  // the game cannot run without these rows
  using KeyType = int;
  static constexpr int kLevelColumns = 25;

  int id = 0;
  std::string name;
  std::string partsName;  // name key, and the link to tmpl_parts_name.part_name
  std::string Type;       // part kind 1..14 written as text
  std::string level1, level2, level3, level4, level5, level6, level7, level8, level9, level10;
  std::string level11, level12, level13, level14, level15, level16, level17, level18, level19, level20;
  std::string level21, level22, level23, level24, level25;
  int resourceId = 0;

  // The cell of level index `index` (0 = level1), or nullptr outside 0..24.
  const std::string* Level(int index) const;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_partsEntity>> Columns();
};

struct tmpl_parts_nameEntity {
  using KeyType = int;
  int id = 0;
  std::string part_name;
  std::string des;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_parts_nameEntity>> Columns();
};

struct tmpl_mapEntity {
  static constexpr bool kRowsRequired = true;  // the game cannot run without these rows
  using KeyType = int;
  int id = 0;
  std::string name;
  std::string unlock;
  std::string Type;    // kept for the file layout only
  std::string level1;  // kept for the file layout only
  std::string level2;  // kept for the file layout only
  std::string des;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_mapEntity>> Columns();
};

class tmpl_carDBModel final : public DBTable<tmpl_carEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_carDBModel";
};
class tmpl_partsDBModel final : public DBTable<tmpl_partsEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_partsDBModel";
};
class tmpl_parts_nameDBModel final : public DBTable<tmpl_parts_nameEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_parts_nameDBModel";
};
class tmpl_mapDBModel final : public DBTable<tmpl_mapEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_mapDBModel";
};

}  // namespace tables
