#include "game/core/services/settings/PlayerSettings.h"

#include "engine/platform/Preferences.h"

namespace bonebox {

PlayerSettings::PlayerSettings(engine::Preferences& preferences) : _preferences(preferences) {
  if (!_preferences.HasKey(CAMERA_SENSITIVITY)) _preferences.SetInt(CAMERA_SENSITIVITY, kDefaultSensitivity);
  if (!_preferences.HasKey(PLAYER_SANTA_SKIN)) _preferences.SetInt(PLAYER_SANTA_SKIN, 0);
}

int PlayerSettings::GetCurentCameraSensitivity() const {
  return _preferences.GetInt(CAMERA_SENSITIVITY, kDefaultSensitivity);
}

bool PlayerSettings::GetPlayerSantaSkinState() const { return _preferences.GetInt(PLAYER_SANTA_SKIN) == 1; }

}  // namespace bonebox
