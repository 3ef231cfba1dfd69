/*
 * Looks up texts by key and replaces the table from a JSON asset. ReadData collects the new texts
 * in a local table, then fires one event that tells how the read went, whether it worked or not.
 */
#include "framework/qb_localization.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "framework/asset_utility.h"

namespace QB {

std::string QBLocalization::GetRawString(std::string_view key) const {
  auto it = strings_.find(std::string(key));
  return it == strings_.end() ? std::string(key) : it->second;
}

void QBLocalization::ReadData(const std::string& assetName, std::any userData) {
  std::string error;
  std::unordered_map<std::string, std::string> loaded;
  if (auto text = assets_.ReadText(AssetUtility::ResourceName(assetName))) {
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      error = "not a JSON object of texts";
    } else {
      // The loop stops at the first value that is not text, and the entries gathered so far are
      // dropped with the local table.
      for (auto it = doc.begin(); it != doc.end() && error.empty(); ++it) {
        if (!it->is_string())
          error = "the value of \"" + it.key() + "\" is not a text";
        else
          loaded[it.key()] = it->get<std::string>();
      }
    }
  } else {
    error = "the asset was not found";
  }
  QBEventArgs args;
  if (error.empty()) {
    // The swap comes before the event, so handlers already see the new texts.
    strings_.swap(loaded);
    args.Create(kEventLoadDictionarySuccess, assetName, std::move(userData));
  } else {
    args.Create(kEventLoadDictionaryFailure, error, std::move(userData));
  }
  // The arguments live on this stack frame, so a handler must copy what it wants to keep.
  events_.FireNow(this, args);
}

}  // namespace QB
