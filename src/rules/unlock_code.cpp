#include "rules/unlock_spec.h"

#include <charconv>

namespace rules {

std::optional<int> ParseIntPiece(std::string_view piece) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  int value = 0;
  const char* end = piece.data() + piece.size();
  auto [ptr, ec] = std::from_chars(piece.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

UnlockSpec ParseUnlockSpec(std::string_view cell) {
  UnlockSpec spec;
  std::size_t start = 0;
  while (true) {
    std::size_t colon = cell.find(':', start);
    std::string_view piece =
        cell.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    if (spec.pieces == 0) spec.kind = ParseIntPiece(piece);
    if (spec.pieces == 1) spec.amount = ParseIntPiece(piece);
    ++spec.pieces;
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return spec;
}

bool IsUnlocked(const UnlockSpec& spec, int signInTimes, int flag) {
  if (spec.pieces == 1) return spec.kind == kUnlockFree;
  if (spec.pieces != 2) return false;
  if (spec.kind == kUnlockSignIn) return spec.amount && signInTimes >= *spec.amount;
  return flag != 0;
}

}  // namespace rules
