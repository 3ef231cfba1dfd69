// Column lists of the row records: the order here is the file order of each table.
#include <array>

#include "tables/language_table.h"
#include "tables/progression_tables.h"
#include "tables/vehicle_tables.h"

namespace tables {

// Binds struct fields to table columns. Each Columns() lists the fields of its row type with their
// kinds, int or string, and returns a span over an array of static storage, so the span stays
// valid after the return. Two row types also offer numbered access: an index goes through a
// constant array of member pointers to one of a run of string fields, and an index outside the run
// gives a null pointer. A new numbered column therefore has to be added to the struct, its count,
// the pointer array and the column list together.
#define CL_INT(E, f) CRESTLINE_INT_COLUMN(E, f)
#define CL_STR(E, f) CRESTLINE_STR_COLUMN(E, f)

std::span<const ColumnDef<tmpl_carEntity>> tmpl_carEntity::Columns() {
  using E = tmpl_carEntity;
  // id and order are the only int cells; resourcesID is text here, unlike in the task and
  // achievement tables. The cell encoding marks no kinds, an int being four bare bytes and a
  // string a count with its bytes, so a wrong kind would misplace the reads that follow.
  static constexpr std::array cols{
      CL_INT(E, id),
      CL_STR(E, name),
      CL_INT(E, order),
      CL_STR(E, unlock),
      CL_STR(E, fuel),
      CL_STR(E, gravity),
      CL_STR(E, maxMotorTorque),
      CL_STR(E, maxSpeed),
      CL_STR(E, motorSpeed),
      CL_STR(E, motorTime),
      CL_STR(E, brakeTime),
      CL_STR(E, rotateForce),
      CL_STR(E, dampingRatio),
      CL_STR(E, frequency),
      CL_STR(E, friction),
      CL_STR(E, gravityScale),
      CL_STR(E, rearWheelsize),
      CL_STR(E, frontWheelsize),
      CL_STR(E, rollCage),
      CL_STR(E, rearHeight),
      CL_STR(E, frontHeight),
      CL_STR(E, seat),
      CL_STR(E, fork),
      CL_STR(E, partNumber),
      CL_STR(E, resourcesID),
      CL_STR(E, des),
  };
  return cols;
}

namespace {
using P = tmpl_partsEntity;
// The position is the level index: entry 0 is level1 and entry 24 is level25. An entry too many
// does not compile, but one too few does and leaves a null member pointer at the end, which Level
// would then follow.
constexpr std::array<std::string P::*, P::kLevelColumns> kLevelMembers{
    &P::level1,  &P::level2,  &P::level3,  &P::level4,  &P::level5,  &P::level6,  &P::level7,  &P::level8,  &P::level9,
    &P::level10, &P::level11, &P::level12, &P::level13, &P::level14, &P::level15, &P::level16, &P::level17, &P::level18,
    &P::level19, &P::level20, &P::level21, &P::level22, &P::level23, &P::level24, &P::level25};
}  // namespace

// Returns a pointer into the row itself, so it must not outlive the row. Level(10) is level11.
const std::string* tmpl_partsEntity::Level(int index) const {
  if (index < 0 || index >= kLevelColumns) return nullptr;
  return &(this->*kLevelMembers[static_cast<std::size_t>(index)]);
}

std::span<const ColumnDef<tmpl_partsEntity>> tmpl_partsEntity::Columns() {
  using E = tmpl_partsEntity;
  // Four columns precede level1, so level index i sits in column 4 + i, counted from 0: level11 is
  // column 14, and resourceId closes the row at 29.
  static constexpr std::array cols{
      CL_INT(E, id),      CL_STR(E, name),    CL_STR(E, partsName), CL_STR(E, Type),    CL_STR(E, level1),
      CL_STR(E, level2),  CL_STR(E, level3),  CL_STR(E, level4),    CL_STR(E, level5),  CL_STR(E, level6),
      CL_STR(E, level7),  CL_STR(E, level8),  CL_STR(E, level9),    CL_STR(E, level10), CL_STR(E, level11),
      CL_STR(E, level12), CL_STR(E, level13), CL_STR(E, level14),   CL_STR(E, level15), CL_STR(E, level16),
      CL_STR(E, level17), CL_STR(E, level18), CL_STR(E, level19),   CL_STR(E, level20), CL_STR(E, level21),
      CL_STR(E, level22), CL_STR(E, level23), CL_STR(E, level24),   CL_STR(E, level25), CL_INT(E, resourceId),
  };
  return cols;
}

std::span<const ColumnDef<tmpl_parts_nameEntity>> tmpl_parts_nameEntity::Columns() {
  using E = tmpl_parts_nameEntity;
  static constexpr std::array cols{CL_INT(E, id), CL_STR(E, part_name), CL_STR(E, des)};
  return cols;
}

std::span<const ColumnDef<tmpl_mapEntity>> tmpl_mapEntity::Columns() {
  using E = tmpl_mapEntity;
  static constexpr std::array cols{CL_INT(E, id),     CL_STR(E, name),   CL_STR(E, unlock), CL_STR(E, Type),
                                   CL_STR(E, level1), CL_STR(E, level2), CL_STR(E, des)};
  return cols;
}

std::span<const ColumnDef<tmpl_taskEntity>> tmpl_taskEntity::Columns() {
  using E = tmpl_taskEntity;
  static constexpr std::array cols{CL_INT(E, id),     CL_STR(E, name),  CL_INT(E, type),        CL_INT(E, param),
                                   CL_INT(E, a_type), CL_INT(E, award), CL_INT(E, resourcesID), CL_STR(E, des)};
  return cols;
}

std::span<const ColumnDef<tmpl_achievementsEntity>> tmpl_achievementsEntity::Columns() {
  using E = tmpl_achievementsEntity;
  static constexpr std::array cols{
      CL_INT(E, id),    CL_STR(E, name),        CL_INT(E, type),  CL_INT(E, Specify_requirements),
      CL_INT(E, param), CL_STR(E, Target_text), CL_INT(E, award), CL_INT(E, resourcesID),
      CL_STR(E, des)};
  return cols;
}

std::span<const ColumnDef<tmpl_sign_inEntity>> tmpl_sign_inEntity::Columns() {
  using E = tmpl_sign_inEntity;
  // With no text column, the cells of a row take 5 * 4 = 20 bytes.
  static constexpr std::array cols{CL_INT(E, id), CL_INT(E, base_type), CL_INT(E, base_award), CL_INT(E, first_type),
                                   CL_INT(E, first_award)};
  return cols;
}

std::span<const ColumnDef<tmpl_challengeEntity>> tmpl_challengeEntity::Columns() {
  using E = tmpl_challengeEntity;
  static constexpr std::array cols{CL_INT(E, id), CL_STR(E, Name), CL_STR(E, Distance), CL_STR(E, Award)};
  return cols;
}

std::span<const ColumnDef<tmpl_change_awardEntity>> tmpl_change_awardEntity::Columns() {
  using E = tmpl_change_awardEntity;
  // distance is an int here, while Distance in the challenge table is text holding a list of ids.
  static constexpr std::array cols{CL_INT(E, id), CL_INT(E, distance), CL_STR(E, award)};
  return cols;
}

namespace {
using L = LanguageEntity;
// Entry order is the index order of Text: 0 is CN, 10 is CN2, 25 is TG. Swapping two entries still
// compiles and would return one language's text for another.
constexpr std::array<std::string L::*, L::kLanguageCount> kTextMembers{
    &L::CN, &L::EN, &L::FR, &L::DE, &L::IT, &L::ES, &L::PT, &L::JP, &L::RU, &L::DK, &L::CN2, &L::UAE, &L::KR,
    &L::CZ, &L::GR, &L::FI, &L::HU, &L::LT, &L::MY, &L::NL, &L::PL, &L::BR, &L::RO, &L::SL,  &L::SE,  &L::TG};
}  // namespace

const std::string* LanguageEntity::Text(int index) const {
  if (index < 0 || index >= kLanguageCount) return nullptr;
  return &(this->*kTextMembers[static_cast<std::size_t>(index)]);
}

std::span<const ColumnDef<LanguageEntity>> LanguageEntity::Columns() {
  using E = LanguageEntity;
  // Key and Desc take columns 0 and 1, so Text(i) is column 2 + i: Text(11), the UAE text, is
  // column 13.
  static constexpr std::array cols{
      CL_STR(E, Key), CL_STR(E, Desc), CL_STR(E, CN), CL_STR(E, EN), CL_STR(E, FR), CL_STR(E, DE),  CL_STR(E, IT),
      CL_STR(E, ES),  CL_STR(E, PT),   CL_STR(E, JP), CL_STR(E, RU), CL_STR(E, DK), CL_STR(E, CN2), CL_STR(E, UAE),
      CL_STR(E, KR),  CL_STR(E, CZ),   CL_STR(E, GR), CL_STR(E, FI), CL_STR(E, HU), CL_STR(E, LT),  CL_STR(E, MY),
      CL_STR(E, NL),  CL_STR(E, PL),   CL_STR(E, BR), CL_STR(E, RO), CL_STR(E, SL), CL_STR(E, SE),  CL_STR(E, TG),
  };
  return cols;
}

}  // namespace tables
