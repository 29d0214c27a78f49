/*
 * Checks the form of the ads keys, not whether the SDK accepts them, and registers the asset that
 * holds them.
 */
#include "game/telemetry/ads/AdsSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

bool AdsKeys::IsValidSdkKey(const std::string& key) {
  // The character is taken as unsigned because isalnum is undefined for negative values.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '_';
         });
}

bool AdsKeys::IsValidUnitId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'f');
         });
}

// Goes on after a failure, so one run reports every malformed field; the warnings give the field's
// name and leave its value out of the log.
bool AdsKeys::Validate() const {
  bool valid = true;
  if (!IsValidSdkKey(SDK_KEY)) {
    engine::log::Warning("[ADVERTISEMENT] SDK_KEY is not 86 letters, digits or underscores");
    valid = false;
  }
  const std::pair<const char*, const std::string*> units[] = {
      {"ANDROID_REWARD_ID", &ANDROID_REWARD_ID}, {"ANDROID_INTER_ID", &ANDROID_INTER_ID}, {"ANDROID_BANNER_ID", &ANDROID_BANNER_ID}};
  for (const auto& [name, value] : units) {
    if (IsValidUnitId(*value)) continue;
    engine::log::Warning(std::string("[ADVERTISEMENT] ") + name + " is not 16 lowercase hexadecimal digits");
    valid = false;
  }
  return valid;
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::AdsSettings, "bonebox.AdsSettings")
