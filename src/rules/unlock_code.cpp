/*
 * Splits an unlock cell at its colons and tests ownership from the pieces. The piece count is kept
 * so that malformed cells can be told from valid ones.
 */
#include "rules/unlock_code.h"

#include <charconv>

namespace rules {

std::optional<int> ParseIntPiece(std::string_view piece) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
  // std::from_chars rejects a leading plus sign, so it is removed first.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  int value = 0;
  const char* end = piece.data() + piece.size();
  auto [ptr, ec] = std::from_chars(piece.data(), end, value);
  // The whole piece must be consumed: "12a" and numbers too large for int give none.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

UnlockCode ParseUnlockCode(std::string_view cell) {
  UnlockCode code;
  std::size_t start = 0;
  // "1:500" gives two pieces, an empty cell one piece without a value, and "1:2:3" three, which
  // IsUnlocked refuses.
  while (true) {
    std::size_t colon = cell.find(':', start);
    std::string_view piece =
        cell.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    if (code.pieces == 0) code.kind = ParseIntPiece(piece);
    if (code.pieces == 1) code.amount = ParseIntPiece(piece);
    ++code.pieces;
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return code;
}

bool IsUnlocked(const UnlockCode& code, int signInTimes, int flag) {
  if (code.pieces == 1) return code.kind == kUnlockFree;
  if (code.pieces != 2) return false;
  // Sign-in items depend on the claim count alone; the bought flag is ignored.
  if (code.kind == kUnlockSignIn) return code.amount && signInTimes >= *code.amount;
  return flag != 0;
}

}  // namespace rules
