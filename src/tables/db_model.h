#pragma once
// A content table in memory: the raw bytes (`buffer`), the rows in file order (`Table`) and an
// index by row key (`entityDic`). Row records describe their own columns (name, cell kind,
// member), so one reader serves every table and the table compiler checks CSV headers
// against the same list.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tables/memory_stream.h"

namespace tables {

enum class CellKind { Int, String };

// One column of a row record: its name in the table, its cell kind and how to read it into the row.
template <class E>
struct ColumnDef {
  std::string_view name;
  CellKind kind;
  void (*read)(E& row, MMO_MemoryStream& ms);
  void (*write)(const E& row, MMO_MemoryStream& ms);
};

// Column list entries: CRESTLINE_INT_COLUMN(tmpl_carEntity, id), CRESTLINE_STR_COLUMN(tmpl_carEntity, name).
#define CRESTLINE_INT_COLUMN(E, f)                                                                                     \
  ColumnDef<E> {                                                                                                       \
#f, CellKind::Int,                                                                                                 \
        [](E & row, MMO_MemoryStream & ms) { row.f = ms.ReadInt(); }, [](const E& row,                                 \
                                                                         MMO_MemoryStream& ms) { ms.WriteInt(row.f); } \
  }
#define CRESTLINE_STR_COLUMN(E, f)                                                                                    \
  ColumnDef<E> {                                                                                                      \
#f, CellKind::String,                                                                                             \
        [](E & row, MMO_MemoryStream &                                                                                \
                        ms) { row.f = ms.ReadUTF8String(); }, [](const E& row,                                        \
                                                                 MMO_MemoryStream& ms) { ms.WriteUTF8String(row.f); } \
  }

class DBModel {
 public:
  virtual ~DBModel() = default;

  // Row count and the ignored second integer.
  static constexpr std::size_t kHeaderBytes = 8;

  std::vector<std::uint8_t> buffer;

  void WriteBuffer(std::vector<std::uint8_t> bytes) { buffer = std::move(bytes); }
  // Parses `buffer` into a fresh table and index. The base has no rows and does nothing.
  virtual void ReadBuffer() {}

  // Set by ReadBuffer when the table cannot be used (a cut-short header, a negative row count, more
  // rows than present, a duplicate id or key, no rows in a table that needs them); empty when good.
  const std::string& Error() const { return error_; }

 protected:
  std::string error_;
};

// The table model of one row record E. E provides:
//   static std::span<const ColumnDef<E>> Columns();   columns in file order
//   KeyType / IndexKey() const                         the index key (the id, or the language Key)
template <class E>
class DBTable : public DBModel {
 public:
  using Entity = E;
  using Key = typename E::KeyType;

  std::vector<E> Table;

  void ReadBuffer() override {
    Table.clear();
    entityDic.clear();
    error_.clear();
    if (buffer.size() < kHeaderBytes) {
      error_ = "the file has " + std::to_string(buffer.size()) + " bytes, shorter than its 8-byte header";
      return;
    }
    MMO_MemoryStream ms(buffer);
    const std::int32_t count = ms.ReadInt();
    (void)ms.ReadInt();  // second header integer: ignored by the game
    if (count < 0) {
      error_ = "row count " + std::to_string(count) + " is negative";
      return;
    }
    if (count == 0 && RowsRequired()) {
      error_ = "the table has no rows, and the game cannot run without them";
      return;
    }
    const auto columns = E::Columns();
    // Cap the reservation so a damaged count cannot ask for gigabytes.
    if (count > 0) Table.reserve(static_cast<std::size_t>(std::min<std::int32_t>(count, 1 << 16)));
    for (std::int32_t i = 0; i < count; ++i) {
      E row{};
      for (const auto& col : columns) col.read(row, ms);
      Table.push_back(std::move(row));
      // Past the end every further row reads as all zeros, so they would share one key and the
      // index would refuse the second of them: stop here with that outcome.
      if (ms.Position() > buffer.size() && i + 1 < count) {
        error_ = "row count " + std::to_string(count) + " is larger than the rows present";
        Table.clear();
        ms.Close();
        return;
      }
    }
    for (std::size_t i = 0; i < Table.size(); ++i) {
      if (!entityDic.emplace(Table[i].IndexKey(), i).second) {
        error_ = "duplicate row key at row " + std::to_string(i + 1);
        entityDic.clear();
        Table.clear();
        break;
      }
    }
    ms.Close();
  }

  // The row with this key, or nullptr.
  const E* GetEntity(const Key& key) const {
    auto it = entityDic.find(key);
    return it == entityDic.end() ? nullptr : &Table[it->second];
  }

  // A table whose entity says kRowsRequired (vehicles, parts, maps, texts) is unusable when empty.
  static constexpr bool RowsRequired() {
    if constexpr (requires { E::kRowsRequired; })
      return E::kRowsRequired;
    else
      return false;
  }

  // Row key -> position in `Table`.
  std::map<Key, std::size_t, std::less<>> entityDic;
};

}  // namespace tables
