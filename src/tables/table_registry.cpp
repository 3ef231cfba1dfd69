/*
 * Fills a table model from its resource. Load reads the bytes, has the model parse them and turns
 * a problem into one message for the failure handler, or ends the process with exit code 3 when no
 * handler is set.
 */
#include "tables/table_registry.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

namespace tables {

namespace {

void StopGame(const std::string& message) {
  spdlog::critical("{}", message);
  std::fprintf(stderr, "crestline: %s\n", message.c_str());
  std::exit(3);
}

}  // namespace

int TableRegistry::ReadCount(std::string_view model_name) const {
  auto it = reads_.find(model_name);
  return it == reads_.end() ? 0 : it->second;
}

void TableRegistry::Load(std::string_view model_name, DBModel& model) {
  const std::string resource = ResourceName(model_name);
  // Counted before the read, so failed attempts count too.
  ++reads_[std::string(model_name)];
  std::string problem;
  if (store_ == nullptr) {
    problem = "no content folder set";
  } else if (auto bytes = store_->ReadBytes(resource, {".bytes"})) {
    model.WriteBuffer(std::move(*bytes));
    model.ReadBuffer();
    if (!model.Error().empty()) problem = model.Error();
  } else {
    problem = "this res not found";
  }
  if (problem.empty()) return;
  const std::string message = "content table " + resource + " cannot be used: " + problem;
  // A handler that returns lets Load return normally as well.
  if (on_failure_)
    on_failure_(message);
  else
    StopGame(message);
}

}  // namespace tables
