#pragma once
// The unlock code of a car or map: "-1" (free) or "kind:amount", kind 1 coins, 2 gems,
// 3 rewarded videos, 4 sign-in claims.
#include <optional>
#include <string_view>

namespace rules {

enum UnlockKind : int { kUnlockFree = -1, kUnlockCoins = 1, kUnlockGems = 2, kUnlockVideos = 3, kUnlockSignIn = 4 };

struct UnlockCode {
  int pieces = 0;             // ':'-separated pieces in the cell
  std::optional<int> kind;    // first piece as an integer
  std::optional<int> amount;  // second piece as an integer

  bool IsFree() const { return pieces == 1 && kind == kUnlockFree; }
  // Exactly "kind:amount" with two integers: the only form a purchase can be made from.
  bool IsPriced() const { return pieces == 2 && kind && amount; }
};

UnlockCode ParseUnlockCode(std::string_view cell);

// Integer value of a table text piece (surrounding blanks allowed), or none.
std::optional<int> ParseIntPiece(std::string_view piece);

// Ownership rule shared by cars and maps: `flag` is the profile's bought flag for the item.
bool IsUnlocked(const UnlockCode& code, int signInTimes, int flag);

}  // namespace rules
