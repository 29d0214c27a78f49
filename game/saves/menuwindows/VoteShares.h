#pragma once
// What the vote window shows of two counters: each one's share of the votes (two decimals, halves
// to even), its bar (never below 0.45, so a bar always shows) and its text ("25%").
//
// Counts are other devices' data: the sum is taken in 64 bits, so two large counts never overflow,
// and a negative count (which a stand-in or a damaged counter may give) counts as no votes, so no
// share exceeds 100 %. The text is the share rounded to the nearest whole percent.
#include <cstdint>
#include <string>

namespace bonebox {

struct VoteShare {
  double share = 0.0;
  float bar = 0.0f;
  std::string text;
};

struct VoteSharesOfTwo {
  VoteShare first;
  VoteShare second;
  std::int64_t sum = 0;
};

inline constexpr float kSmallestVoteBar = 0.45f;

VoteSharesOfTwo VoteShares(std::int32_t first, std::int32_t second);

}  // namespace bonebox
