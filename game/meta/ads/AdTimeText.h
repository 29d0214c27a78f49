#pragma once
// How the ad timers write a number of seconds: minutes, a colon, seconds, neither padded
// (1199 s reads "19:59", 65 s "1:5", 1200 s "20:0"). The small timer labels read "RDY" when
// nothing is left to wait for.
#include <string>

namespace bonebox {

inline constexpr const char* kAdTimerReadyText = "RDY";

std::string AdTimeText(int seconds);
// AdTimeText, or "RDY" at 0 (and below: a countdown never shows a negative time).
std::string AdTimerLabelText(int seconds);

}  // namespace bonebox
