/*
 * Refuses an ID on the first rule it breaks: length, first character, "..", then each character in
 * turn.
 */
#include "game/saves/workshop/WorkshopIds.h"

namespace bonebox::workshop {

namespace {

// Explicit ASCII ranges ignore the locale and refuse every byte of a multi-byte UTF-8 letter.
bool IsSafeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.' || c == '(' || c == ')';
}

}  // namespace

bool IsSafeWorkshopId(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  if (id.front() == '.' || id.front() == ' ') return false;
  if (id.find("..") != std::string_view::npos) return false;
  for (char c : id) {
    if (!IsSafeCharacter(c)) return false;
  }
  return true;
}

}  // namespace bonebox::workshop
