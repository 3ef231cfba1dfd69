// The table reader over any bytes: the first byte picks one of the ten table models, the rest is
// the table file. A table either reads or reports why it cannot be used; lookups stay in bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/language_table.h"
#include "tables/progression_tables.h"
#include "tables/vehicle_tables.h"

namespace {

template <class M>
void ReadTable(const std::uint8_t* data, std::size_t size) {
  M model;
  model.WriteBuffer(std::vector<std::uint8_t>(data, data + size));
  model.ReadBuffer();
  if (!model.Error().empty()) {
    if (!model.Table.empty()) __builtin_trap();  // an unusable table holds no rows
    return;
  }
  for (const auto& row : model.Table)
    if (model.GetEntity(row.IndexKey()) != &row) __builtin_trap();  // keys are unique
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pick = data[0] % 10;
  ++data;
  --size;
  switch (pick) {
    case 0:
      ReadTable<tables::tmpl_achievementsDBModel>(data, size);
      break;
    case 1:
      ReadTable<tables::tmpl_carDBModel>(data, size);
      break;
    case 2:
      ReadTable<tables::tmpl_mapDBModel>(data, size);
      break;
    case 3:
      ReadTable<tables::tmpl_partsDBModel>(data, size);
      break;
    case 4:
      ReadTable<tables::tmpl_parts_nameDBModel>(data, size);
      break;
    case 5:
      ReadTable<tables::tmpl_taskDBModel>(data, size);
      break;
    case 6:
      ReadTable<tables::tmpl_challengeDBModel>(data, size);
      break;
    case 7:
      ReadTable<tables::tmpl_change_awardDBModel>(data, size);
      break;
    case 8:
      ReadTable<tables::tmpl_sign_inDBModel>(data, size);
      break;
    default:
      ReadTable<tables::LanguageDBModel>(data, size);
      break;
  }
  return 0;
}
