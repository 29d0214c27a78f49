/*
 * Defines the catalogue's enumerations and turns their values into member names. Each NameOf
 * overload hands a constant table to one shared lookup, which uses the value's number as the
 * index. That works because every enumeration here counts up from 0 without gaps and its table
 * lists the names in the same order. A number outside the table becomes decimal text held in a
 * small per-thread buffer.
 */
#pragma once
// The enumerations of the catalogue records. Their numbers are stored in the player's
// preferences and in location saves: never renumber, only append.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bonebox {

// The fixed int32_t base lets a variable hold any 32-bit number, so an unknown stored value can be
// cast to the enumeration and still reach NameOf with defined behaviour.
enum class EntityStatus : int32_t { Unlocked = 0, Locked = 1, InDevelopment = 2, Hidden = 3 };

enum class EntityType : int32_t {
  Character = 0,
  Prop = 1,
  Firearm = 2,
  MeleeWeapon = 3,
  Building = 4,
  Decor = 5,
  Vehicle = 6,
  Tool = 7,
  Aircraft = 8,
  Skin = 9,
  Mechanism = 10,
  Premium = 11,
  Creatures = 12,
};

enum class EntityPossibilities : int32_t {
  Explodeable = 0,
  Piercer = 1,
  Destructible = 2,
  Dismemberment = 3,
  Electro = 4,
  Flying = 5,
  Armored = 6,
  Laser = 7,
  Titan = 8,
};

enum class UnlockType : int32_t { RewardADS = 0, Buy = 1 };

enum class LocationType : int32_t { MainMenu = 0, Sandbox = 1, Challenge = 2, Mission = 3 };

// Not interchangeable with EntityStatus although the first three members agree: 3 is Completed
// here but Hidden there, and Hidden is 4 here. Convert by member, not by number.
enum class LocationState : int32_t { Unlocked = 0, Locked = 1, InDevelopment = 2, Completed = 3, Hidden = 4 };

enum class MissionCategory : int32_t { Locomotion = 0, Guns = 1, Vehicles = 2, Aircrafts = 3 };

enum class GameplayTaskState : int32_t { InProgress = 0, Completed = 1, Rewarded = 2 };

enum class PlayerCurrencyType : int32_t { Soft = 0, Hard = 1, Ads = 2, Offer = 3 };

// Shares many names with SkinID but not the numbers: Zombie is 0 here and 9 there, Pomni 13 here
// and 17 there. A cast between the two would pick another member.
enum class TargetTag : int32_t {
  Zombie = 0,
  Dummy = 1,
  Soldier = 2,
  Fighter = 3,
  Vehicle = 4,
  Character = 5,
  MeleeWeapon = 6,
  Weapon = 7,
  Player = 8,
  Driver = 9,
  Juggernaut = 10,
  Skibidi = 11,
  CameraMan = 12,
  Pomni = 13,
};

enum class SkinID : int32_t {
  Dummy = 0,
  Player = 1,
  Juggernaut = 2,
  Soldier = 3,
  Driver = 4,
  Fighter = 5,
  ForestSoldier = 6,
  SandJuggernaut = 7,
  Meatbody = 8,
  Zombie = 9,
  GoldenBoy = 10,
  RichDummy = 11,
  TVman = 12,
  CameraMan = 13,
  SpeakerMan = 14,
  Guardian = 15,
  Jax = 16,
  Pomni = 17,
  Gangle = 18,
  GamgleFemale = 19,
  TitanCameraman = 20,
  TitanSpeakerMan = 21,
  TitanTVMan = 22,
  TimeTitan = 23,
  BonnieTheBunny = 24,
};

// None takes 0 and is what a GameplayTask holds until its record names a task.
enum class TaskID : int32_t {
  None = 0,
  Sokoban = 1,
  TarvaneEnjoyer = 2,
  ZombieInvasion = 3,
  Acrophobia = 4,
  AttentionPolice = 5,
  Cleanliness = 6,
  CrashTester = 7,
  DemolitonBegin = 8,
  DriverLicense = 9,
  EverestConqueror = 10,
  FestiveMood = 11,
  GoToWork = 12,
  ItsTimeToPlay = 13,
  Sapper = 14,
  SomehowEmpty = 15,
  WhySoBright = 16,
  IRememberEverything = 17,
};

// The member names, as logs and analytics events show them. A number outside the enumeration
// (a hand-edited file) gives its decimal text instead of failing. Inline, so that the libraries
// that only read catalogue headers need no link to the catalogue.
namespace detail {

// Names of values out of range are kept here so the returned view stays valid.
inline std::string_view OutOfRange(int32_t value) {
  // Eight slots used in turn, so one log line can show several unknown values at once. A returned
  // view holds until the eighth later out-of-range call on the same thread reuses its slot; copy
  // the text to keep it longer. Being per thread, the slots need no lock.
  thread_local std::array<std::string, 8> texts;
  thread_local std::size_t next = 0;
  std::string& slot = texts[next++ % texts.size()];
  slot = std::to_string(value);
  return slot;
}

// N comes from the table, so the bound follows its size. With the 13 names of EntityType, 12 gives
// "Creatures", while 13 and -1 give "13" and "-1".
template <class E, std::size_t N>
std::string_view Lookup(E value, const std::array<std::string_view, N>& names) {
  const auto index = static_cast<int32_t>(value);
  // The negative test comes first because the cast to size_t would turn -1 into a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return OutOfRange(index);
  return names[static_cast<std::size_t>(index)];
}

}  // namespace detail

// For a known value the view points at a string literal and stays valid for the whole run; only
// out-of-range text is short-lived.
inline std::string_view NameOf(EntityStatus v) {
  static constexpr std::array<std::string_view, 4> kNames{"Unlocked", "Locked", "InDevelopment", "Hidden"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(EntityType v) {
  // The size is written out by hand. If a member is appended to the enumeration but not here, it
  // prints as its number; if the size grows without a name, it prints as empty text.
  static constexpr std::array<std::string_view, 13> kNames{"Character", "Prop",    "Firearm",   "MeleeWeapon", "Building",
                                                           "Decor",     "Vehicle", "Tool",      "Aircraft",    "Skin",
                                                           "Mechanism", "Premium", "Creatures"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(EntityPossibilities v) {
  static constexpr std::array<std::string_view, 9> kNames{"Explodeable", "Piercer", "Destructible",
                                                          "Dismemberment", "Electro", "Flying",
                                                          "Armored",     "Laser",   "Titan"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(UnlockType v) {
  static constexpr std::array<std::string_view, 2> kNames{"RewardADS", "Buy"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(LocationType v) {
  static constexpr std::array<std::string_view, 4> kNames{"MainMenu", "Sandbox", "Challenge", "Mission"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(LocationState v) {
  static constexpr std::array<std::string_view, 5> kNames{"Unlocked", "Locked", "InDevelopment", "Completed", "Hidden"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(MissionCategory v) {
  // These texts also form the first part of MissionLocationEntity::MissionName, for example
  // "Guns_" before the scene name, so changing one changes the analytics name of its missions.
  static constexpr std::array<std::string_view, 4> kNames{"Locomotion", "Guns", "Vehicles", "Aircrafts"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(GameplayTaskState v) {
  static constexpr std::array<std::string_view, 3> kNames{"InProgress", "Completed", "Rewarded"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(PlayerCurrencyType v) {
  static constexpr std::array<std::string_view, 4> kNames{"Soft", "Hard", "Ads", "Offer"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(TargetTag v) {
  static constexpr std::array<std::string_view, 14> kNames{"Zombie",   "Dummy",      "Soldier", "Fighter", "Vehicle",
                                                           "Character", "MeleeWeapon", "Weapon", "Player",  "Driver",
                                                           "Juggernaut", "Skibidi",   "CameraMan", "Pomni"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(SkinID v) {
  // The rows are only layout; position counts across them. The second row starts at 7,
  // SandJuggernaut, and the last name, BonnieTheBunny, is at 24.
  static constexpr std::array<std::string_view, 25> kNames{
      "Dummy",     "Player",     "Juggernaut",     "Soldier",        "Driver",          "Fighter",    "ForestSoldier",
      "SandJuggernaut", "Meatbody", "Zombie",      "GoldenBoy",      "RichDummy",       "TVman",      "CameraMan",
      "SpeakerMan", "Guardian",  "Jax",            "Pomni",          "Gangle",          "GamgleFemale", "TitanCameraman",
      "TitanSpeakerMan", "TitanTVMan", "TimeTitan", "BonnieTheBunny"};
  return detail::Lookup(v, kNames);
}

inline std::string_view NameOf(TaskID v) {
  static constexpr std::array<std::string_view, 18> kNames{
      "None",          "Sokoban",    "TarvaneEnjoyer",   "ZombieInvasion", "Acrophobia",  "AttentionPolice",
      "Cleanliness",   "CrashTester", "DemolitonBegin",  "DriverLicense",  "EverestConqueror", "FestiveMood",
      "GoToWork",      "ItsTimeToPlay", "Sapper",        "SomehowEmpty",   "WhySoBright", "IRememberEverything"};
  return detail::Lookup(v, kNames);
}

}  // namespace bonebox
