#pragma once
// The kinds of action the older kit's animator plays by name: a kick, punch or hit value names
// its state (MidBack kick → "MidBackKick", a Cross hit → "Cross"), a recoil value names the recoil
// state. Handling and recoil mirror the older firearms' own enums value for value (the firearms
// sit above the characters, so the kit cannot share theirs).
#include <array>
#include <string>
#include <string_view>

namespace bonebox::ai {

enum class KickType : int { MidBack, MidLeft, MidRight, MidFront, MidRound, MidSide, HighRound, HighRight, LowRound };
enum class PunchType : int { Jab, Hook, Elbow, Uppercut };
enum class HitType : int { RightFast, LowToHighFast, LeftToRightFast, TwoHandUpToLow, Cross, LeftToRightRoundFast, RightToLeft };
enum class HandlingType : int { Empty, Fists, Pistol, Rifle, TwoHandedStick };
enum class RecoilType : int { Weak, Powerful, Grenade };
enum class ClimbType : int { ClimbOver, ClimbUpLow, ClimbUpHight, GetDown };
enum class GrabType : int { Right, Left, Forward };
enum class MovingSpeed : int { Walk = 1, Run = 2 };

inline constexpr int kKickTypeCount = 9;
inline constexpr int kPunchTypeCount = 4;

inline std::string_view NameOf(KickType kick) {
  static constexpr std::array<std::string_view, kKickTypeCount> kNames = {
      "MidBack", "MidLeft", "MidRight", "MidFront", "MidRound", "MidSide", "HighRound", "HighRight", "LowRound"};
  const auto index = static_cast<size_t>(kick);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

// The state a kick plays: the kick's name and "Kick" ("HighRightKick").
inline std::string KickStateName(KickType kick) { return std::string(NameOf(kick)) + "Kick"; }

inline std::string_view NameOf(HitType hit) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "RightFast", "LowToHighFast", "LeftToRightFast", "TwoHandUpToLow", "Cross", "LeftToRightRoundFast", "RightToLeft"};
  const auto index = static_cast<size_t>(hit);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

inline std::string_view NameOf(RecoilType recoil) {
  static constexpr std::array<std::string_view, 3> kNames = {"Weak", "Powerful", "Grenade"};
  const auto index = static_cast<size_t>(recoil);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

}  // namespace bonebox::ai
