/*
 * Stores camera sensitivity and the skin switch; nothing is applied here, so interested code reads
 * the values back after an event. Each change goes through RaiseChanged once the preference is
 * set.
 */
#include "game/core/services/settings/PlayerSettings.h"

#include "engine/platform/Preferences.h"

namespace bonebox {

engine::Event<>& PlayerSettings::PlayerSettingsChanged() {
  static engine::Event<> event;
  return event;
}

PlayerSettings::PlayerSettings(engine::Preferences& preferences) : _preferences(preferences) { WriteDefaults(); }

void PlayerSettings::WriteDefaults() {
  if (!_preferences.HasKey(CAMERA_SENSITIVITY)) _preferences.SetInt(CAMERA_SENSITIVITY, kDefaultSensitivity);
  if (!_preferences.HasKey(PLAYER_SANTA_SKIN)) _preferences.SetInt(PLAYER_SANTA_SKIN, 0);
}

int PlayerSettings::GetCurentCameraSensitivity() const {
  // Passing the default again covers a key deleted after construction: it reads as 20.
  return _preferences.GetInt(CAMERA_SENSITIVITY, kDefaultSensitivity);
}

void PlayerSettings::IncreaseCameraSensitivity() {
  const int current = GetCurentCameraSensitivity();
  // The bound is tested before stepping: 99 becomes 100, and at 100 nothing is written.
  if (current < kMaxSensitivity) _preferences.SetInt(CAMERA_SENSITIVITY, current + 1);
  RaiseChanged();
}

void PlayerSettings::DecreaseCameraSensitivity() {
  const int current = GetCurentCameraSensitivity();
  if (current > kMinSensitivity) _preferences.SetInt(CAMERA_SENSITIVITY, current - 1);
  RaiseChanged();
}

void PlayerSettings::SwitchPlayerSantaSkin() {
  _preferences.SetInt(PLAYER_SANTA_SKIN, GetPlayerSantaSkinState() ? 0 : 1);
  RaiseChanged();
}

bool PlayerSettings::GetPlayerSantaSkinState() const { return _preferences.GetInt(PLAYER_SANTA_SKIN) == 1; }

void PlayerSettings::RaiseChanged() {
  // The static event reaches listeners that hold no instance, such as SettingsSaver; Changed
  // serves those holding this object.
  PlayerSettingsChanged().Raise();
  Changed.Raise();
}

}  // namespace bonebox
