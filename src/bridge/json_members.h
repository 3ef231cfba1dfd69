#pragma once
// Records that cross the native channel are read and written member by member, by name. Each
// record lists its members once (a Members function taking a visitor); reading and writing both
// walk that list. Reading is lenient the way the native sides need: an absent or mistyped member
// keeps its default, numbers may arrive as texts and ids as numbers.
#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QB::json_members {

using nlohmann::json;
using nlohmann::ordered_json;

// For Members functions that serve both the record and its const form.
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

void Take(const json& value, std::string& out);
void Take(const json& value, int32_t& out);
void Take(const json& value, int64_t& out);
void Take(const json& value, bool& out);
template <class T>
void Take(const json& value, std::vector<T>& out);
template <class T>
ordered_json Put(const std::vector<T>& list);

// A nested record: anything with Members(record, visitor).
// Stands for a member visitor where only whether `Members(record, visitor)` exists matters (a named
// type rather than a lambda: clang cannot compile a lambda in a return type's decltype).
struct AnyMember {
  template <class M>
  void operator()(const char*, M&&) const {}
};

template <class Record>
auto Take(const json& value, Record& out) -> decltype(Members(out, AnyMember{}), void()) {
  if (!value.is_object()) return;
  Members(out, [&](const char* name, auto& member) {
    if (auto it = value.find(name); it != value.end()) Take(*it, member);
  });
}

template <class T>
void Take(const json& value, std::vector<T>& out) {
  if (!value.is_array()) return;
  out.clear();
  for (const json& item : value) {
    T element{};
    Take(item, element);
    out.push_back(std::move(element));
  }
}

inline ordered_json Put(const std::string& v) { return v; }
inline ordered_json Put(int32_t v) { return v; }
inline ordered_json Put(int64_t v) { return v; }
inline ordered_json Put(bool v) { return v; }

template <class Record>
auto Put(const Record& record) -> decltype(Members(record, AnyMember{}), ordered_json()) {
  ordered_json j = ordered_json::object();
  Members(record, [&](const char* name, const auto& member) { j[name] = Put(member); });
  return j;
}

template <class T>
ordered_json Put(const std::vector<T>& list) {
  ordered_json j = ordered_json::array();
  for (const T& item : list) j.push_back(Put(item));
  return j;
}

// The record as a JSON object, members in the order of its list.
template <class Record>
std::string Write(const Record& record) {
  return Put(record).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Nothing when the text is not a JSON object.
template <class Record>
std::optional<Record> Read(std::string_view text) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  Record record{};
  Take(doc, record);
  return record;
}

}  // namespace QB::json_members
