#pragma once
// Rows of the daily task, achievement, sign-in and daily challenge tables.
#include <span>
#include <string>
#include <string_view>

#include "tables/db_model.h"

namespace tables {

struct tmpl_taskEntity {
  using KeyType = int;
  int id = 0;
  std::string name;
  int type = 0;    // today's statistic: 1 fuel, 2 diamond, 3 gold, 4 flip, 5 backflip, 6 neckflip,
                   // 7 distance, 8 jump, 9 hitTree, 10 hitTomb
  int param = 0;   // target value
  int a_type = 0;  // reward kind: 0 coins, 1 gems, 2 nitrogen (reward code a_type + 1)
  int award = 0;
  int resourcesID = 0;
  std::string des;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_taskEntity>> Columns();
};

struct tmpl_achievementsEntity {
  using KeyType = int;
  int id = 0;
  std::string name;
  int type = 0;                  // lifetime counter: 1 distance, 2 unlockLevel, 3 unlockCar, 4 maxCar, 5 flip,
                                 // 6 backflip, 7 neckflip, 8 sigle_gold, 10 car_dis, 11 car_jump,
                                 // 12 complete_achieve, 13 get_fuel
  int Specify_requirements = 0;  // car id for types 10 and 11
  int param = 0;
  std::string Target_text;
  int award = 0;  // gems
  int resourcesID = 0;
  std::string des;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_achievementsEntity>> Columns();
};

struct tmpl_sign_inEntity {
  using KeyType = int;
  int id = 0;         // the d-th claim
  int base_type = 0;  // reward code (1 coins, 2 gems, 3 nitrogen, 4 car, 5 map)
  int base_award = 0;
  int first_type = 0;  // reward on the first pass through the calendar; 0 = none
  int first_award = 0;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_sign_inEntity>> Columns();
};

struct tmpl_challengeEntity {
  using KeyType = int;
  int id = 0;  // = map id
  std::string Name;
  std::string Distance;  // tmpl_change_award ids separated by ':'
  std::string Award;

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_challengeEntity>> Columns();
};

struct tmpl_change_awardEntity {
  using KeyType = int;
  int id = 0;
  int distance = 0;   // metres the challenge run must reach
  std::string award;  // "coins:gems:nitrogen" amounts by the day's reward kind

  int IndexKey() const { return id; }
  static std::span<const ColumnDef<tmpl_change_awardEntity>> Columns();
};

class tmpl_taskDBModel final : public DBTable<tmpl_taskEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_taskDBModel";
};
class tmpl_achievementsDBModel final : public DBTable<tmpl_achievementsEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_achievementsDBModel";
};
class tmpl_sign_inDBModel final : public DBTable<tmpl_sign_inEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_sign_inDBModel";
};
class tmpl_challengeDBModel final : public DBTable<tmpl_challengeEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_challengeDBModel";
};
class tmpl_change_awardDBModel final : public DBTable<tmpl_change_awardEntity> {
 public:
  static constexpr std::string_view kModelName = "tmpl_change_awardDBModel";
};

}  // namespace tables
