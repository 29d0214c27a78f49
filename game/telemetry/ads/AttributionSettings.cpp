/*
 * Accepts a key only at exactly 22 characters, all letters or digits; the unsigned char parameter
 * keeps std::isalnum defined for bytes above 127.
 */
#include "game/telemetry/ads/AttributionSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/serialization/Registration.h"

namespace bonebox {

bool AttributionSettings::IsValidDevKey(const std::string& key) {
  return key.size() == 22 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::AttributionSettings, "bonebox.AttributionSettings")
