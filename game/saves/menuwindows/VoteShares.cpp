/*
 * Clamps both counts, adds them up and derives each side's share, bar and text from its own count
 * and the common sum.
 */
#include "game/saves/menuwindows/VoteShares.h"

#include <algorithm>
#include <cmath>

namespace bonebox {

namespace {

VoteShare ShareOf(std::int64_t count, std::int64_t sum) {
  VoteShare result;
  // Without votes the share stays 0, which avoids a division by zero: bar 0.45, text "0%".
  if (sum > 0) {
    // Counts 1 and 7 give 0.125, then 12.5, which rounds to 12: share 0.12, text "12%".
    const float share = static_cast<float>(count) / static_cast<float>(sum);
    // nearbyint rounds halves to even in the default rounding mode.
    result.share = std::nearbyint(static_cast<double>(share) * 100.0) / 100.0;
  }
  result.bar = std::max(static_cast<float>(result.share), kSmallestVoteBar);
  // Rounding matters here: 0.29 * 100.0 is slightly below 29 in a double, and truncation would
  // show 28%.
  result.text = std::to_string(std::llround(result.share * 100.0)) + "%";
  return result;
}

}  // namespace

VoteSharesOfTwo VoteShares(std::int32_t first, std::int32_t second) {
  const std::int64_t a = std::max<std::int64_t>(first, 0);
  const std::int64_t b = std::max<std::int64_t>(second, 0);
  const std::int64_t sum = a + b;
  return VoteSharesOfTwo{ShareOf(a, sum), ShareOf(b, sum), sum};
}

}  // namespace bonebox
