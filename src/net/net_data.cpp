#include "net/net_data.h"

namespace net {

bool NetData::DeSerialize(const std::string& text) {
  if (text.empty()) return true;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return false;
  ResponseData = std::move(j);
  return true;
}

}  // namespace net
