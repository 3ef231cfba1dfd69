/*
 * Gives a test its own content folder, filled by the write methods and read back through a store
 * opened on the same folder. Files must be written before the code under test asks for them, and
 * the folder goes away with the object.
 */
#pragma once
// Writes small binary tables into a temporary content folder for reader and registry tests.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/scratch_dir.h"

#include "engine/assets/asset_store.h"
#include "tables/memory_stream.h"

class TempContent {
 public:
  TempContent() { std::filesystem::create_directories(dir_ / "DBModel"); }
  const std::filesystem::path& dir() const { return dir_; }
  engine::AssetStore Store() const { return engine::AssetStore({dir_}); }

  // A table file with `rows` rows, each written by `write_row`.
  void WriteTable(const std::string& model, int rows,
                  const std::function<void(tables::MMO_MemoryStream&, int)>& write_row) const {
    tables::MMO_MemoryStream ms;
    ms.WriteInt(rows);
    // The column count is left at 0, and the tests still load such tables.
    ms.WriteInt(0);
    for (int i = 0; i < rows; ++i) write_row(ms, i);
    WriteBytes("DBModel/" + model + ".bytes", ms.Bytes());
  }
  // Does not create folders, unlike WriteText, so the target folder must exist; the constructor
  // makes DBModel.
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream f(dir_ / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream f(dir_ / name, std::ios::binary);
    f << text;
  }

 private:
  test_support::ScratchDir scratch_{"tables"};
  // Refers to the path inside scratch_, so scratch_ must stay declared first.
  const std::filesystem::path& dir_ = scratch_.path();
};
