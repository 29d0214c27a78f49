/*
 * Splits seconds into minutes and a remainder by integer division.
 */
#include "game/meta/ads/AdTimeText.h"

namespace bonebox {

std::string AdTimeText(int seconds) {
  // Without this, -65 would come out as "-1:-5", since both division and remainder keep the sign.
  if (seconds < 0) seconds = 0;
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

std::string AdTimerLabelText(int seconds) { return seconds <= 0 ? kAdTimerReadyText : AdTimeText(seconds); }

}  // namespace bonebox
