#pragma once
// Camera sensitivity (1..100, default 20) and the seasonal player-skin switch.
#include "engine/core/Event.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/services/settings/ISettings.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class PlayerSettings : public ISettings {
 public:
  // Raised, before Changed, by every sensitivity step (even one held at its bound) and switch.
  static engine::Event<>& PlayerSettingsChanged();

  static constexpr const char* CAMERA_SENSITIVITY = prefs::CameraSensitivity;
  static constexpr const char* PLAYER_SANTA_SKIN = prefs::PlayerSantaSkin;
  static constexpr int kDefaultSensitivity = 20;
  static constexpr int kMinSensitivity = 1;
  static constexpr int kMaxSensitivity = 100;

  explicit PlayerSettings(engine::Preferences& preferences);

  void WriteDefaults();
  void IncreaseCameraSensitivity();
  void DecreaseCameraSensitivity();
  void SwitchPlayerSantaSkin();
  int GetCurentCameraSensitivity() const;
  bool GetPlayerSantaSkinState() const;

 private:
  void RaiseChanged();

  engine::Preferences& _preferences;
};

}  // namespace bonebox
