#pragma once
// Loads each content table on first use from the asset store ("DBModel/" + model name, file
// extension ".bytes") and keeps it while the registry lives (one per game context). A table that is missing or cannot
// be parsed is fatal for the game: the failure handler is told, naming the table; the default
// handler logs the message and stops the process with exit code 3. A handler that returns
// leaves an empty table in place.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "tables/db_model.h"

namespace tables {

class TableRegistry {
 public:
  using FailureHandler = std::function<void(const std::string& message)>;

  // The store tables are read from; not owned, must outlive the registry's use.
  void SetContent(const engine::AssetStore* store) { store_ = store; }
  const engine::AssetStore* Content() const { return store_; }
  void SetFailureHandler(FailureHandler handler) { on_failure_ = std::move(handler); }

  // The loaded model M (M::kModelName names it), reading it on the first call only.
  template <class M>
  const M& Get() {
    auto it = slots_.find(M::kModelName);
    if (it == slots_.end()) {
      auto model = std::make_unique<M>();
      Load(M::kModelName, *model);
      it = slots_.emplace(std::string(M::kModelName), std::move(model)).first;
    }
    return static_cast<const M&>(*it->second);
  }

  // How many times a table's resource has been read (for tests of the lazy load).
  int ReadCount(std::string_view model_name) const;
  // Drops every held table (tests, or after the content folder changed).
  void Clear() { slots_.clear(); }

  static std::string ResourceName(std::string_view model_name) { return "DBModel/" + std::string(model_name); }

 private:
  void Load(std::string_view model_name, DBModel& model);

  const engine::AssetStore* store_ = nullptr;
  FailureHandler on_failure_;
  std::map<std::string, std::unique_ptr<DBModel>, std::less<>> slots_;
  std::map<std::string, int, std::less<>> reads_;
};

}  // namespace tables
