#include "net/net_data.h"

#include <cmath>
#include <vector>

namespace net {

bool FractionsFitWholeNumbers(const nlohmann::json& value) {
  // Walked with a stack of its own: answer data may nest deeper than the call stack allows.
  std::vector<const nlohmann::json*> todo{&value};
  while (!todo.empty()) {
    const nlohmann::json* v = todo.back();
    todo.pop_back();
    if (v->is_number_float()) {
      const double d = v->get<double>();
      if (!std::isfinite(d) || std::fabs(d) >= 2147483648.0) return false;
    } else if (v->is_structured()) {
      for (const auto& child : *v) todo.push_back(&child);
    }
  }
  return true;
}

bool NetData::DeSerialize(const std::string& text) {
  if (text.empty()) return true;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return false;
  ResponseData = std::move(j);
  return true;
}

}  // namespace net
