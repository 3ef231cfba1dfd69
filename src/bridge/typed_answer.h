#pragma once
// The bridge's text callback for a typed one: the answer text is read into its record, and a text
// that does not parse is logged and ends there (the callback is not invoked).
#include <spdlog/spdlog.h>

#include <functional>
#include <optional>
#include <string>

#include "bridge/play_records.h"

namespace QB {

template <class Record>
std::function<void(const std::string&)> TypedAnswer(const char* what, std::function<void(const Record&)> callback,
                                                    std::function<void(const Record&)> after = nullptr) {
  return [what, callback = std::move(callback), after = std::move(after)](const std::string& json) {
    const std::optional<Record> record = ParsePlayRecord<Record>(json);
    if (!record) {
      spdlog::error("bridge: the answer to {} is not a JSON object: {}", what, json);
      return;
    }
    if (callback) callback(*record);
    if (after) after(*record);
  };
}

}  // namespace QB
