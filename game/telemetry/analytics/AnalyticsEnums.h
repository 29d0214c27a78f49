/*
 * Gives each report enumeration a text form through one NameOf overload, chosen by the argument's
 * type. The returned views point at string literals, so they stay valid for the whole run. The
 * texts go out as event values, so changing one changes what the reports carry.
 */
#pragma once
// Enumerations that exist only to be sent: every report carries the value's name.
#include <cstdint>
#include <string_view>

namespace bonebox {

enum class AdsType : int32_t { rewarded = 0, interstitial = 1, banner = 2 };
enum class AdsEventType : int32_t { start = 0, watched = 1, clicked = 2, canceled = 3 };
enum class AdsLoadedStatus : int32_t { success = 0, fail = 1 };
enum class CoinsReceivedType : int32_t { Shop = 0, PopUp = 1, Task = 2 };
enum class LocationSaveType : int32_t { FromPauseMenu = 0, FromExitMenu = 1 };
enum class DisableAdsWindowEvent : int32_t { DisableAds = 0, KeepAds = 1 };

inline std::string_view NameOf(AdsType v) {
  switch (v) {
    case AdsType::rewarded: return "rewarded";
    case AdsType::interstitial: return "interstitial";
    case AdsType::banner: return "banner";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; the report
  // then carries empty text.
  return "";
}

inline std::string_view NameOf(AdsEventType v) {
  switch (v) {
    case AdsEventType::start: return "start";
    case AdsEventType::watched: return "watched";
    case AdsEventType::clicked: return "clicked";
    case AdsEventType::canceled: return "canceled";
  }
  return "";
}

// A two-way test rather than a switch: whatever is not success reads as "fail", an out-of-range
// value included.
inline std::string_view NameOf(AdsLoadedStatus v) { return v == AdsLoadedStatus::success ? "success" : "fail"; }

inline std::string_view NameOf(CoinsReceivedType v) {
  switch (v) {
    case CoinsReceivedType::Shop: return "Shop";
    case CoinsReceivedType::PopUp: return "PopUp";
    case CoinsReceivedType::Task: return "Task";
  }
  return "";
}

inline std::string_view NameOf(LocationSaveType v) {
  return v == LocationSaveType::FromPauseMenu ? "FromPauseMenu" : "FromExitMenu";
}

inline std::string_view NameOf(DisableAdsWindowEvent v) {
  return v == DisableAdsWindowEvent::DisableAds ? "DisableAds" : "KeepAds";
}

}  // namespace bonebox
