#pragma once
// The short wait before an ad unit handles a report: 0.1 s of game time (it stands still while
// the time scale is 0), then the end of that frame. Each report waits on its own.
#include <functional>

#include "engine/core/Sequence.h"

namespace bonebox {

inline constexpr float kAdEventDelaySeconds = 0.1f;

inline engine::Sequence AfterAdEventDelay(std::function<void()> step) {
  co_await engine::WaitForSeconds(kAdEventDelaySeconds);
  co_await engine::EndOfFrame{};
  if (step) step();
}

// Failed loads retry after 2^min(6, attempts) seconds: 2, 4, ... 64, then 64 for every further one.
inline float AdRetryDelaySeconds(int retryAttempt) {
  const int exponent = retryAttempt < 6 ? retryAttempt : 6;
  return static_cast<float>(1 << exponent);
}

}  // namespace bonebox
