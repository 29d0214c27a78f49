#pragma once
// The names a player may not give a save: the automatic save's folder name, in any letter case,
// since the next automatic save would overwrite what was saved there.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "game/saves/SaveNames.h"

namespace bonebox::saves {

inline bool IsReservedSaveName(std::string_view name) {
  const std::string_view reserved = kAutosaveName;
  return name.size() == reserved.size() &&
         std::equal(name.begin(), name.end(), reserved.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
         });
}

}  // namespace bonebox::saves
