#pragma once
// Camera sensitivity (1..100, default 20) and the seasonal player-skin switch.
#include "game/core/services/settings/ISettings.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class PlayerSettings : public ISettings {
 public:
  static constexpr const char* CAMERA_SENSITIVITY = "ID_PREFS_CAMERA_SENSITIVITY";
  static constexpr const char* PLAYER_SANTA_SKIN = "ID_PREFS_PLAYER_SANTA_SKIN";
  static constexpr int kDefaultSensitivity = 20;

  explicit PlayerSettings(engine::Preferences& preferences);

  int GetCurentCameraSensitivity() const;
  bool GetPlayerSantaSkinState() const;

 private:
  engine::Preferences& _preferences;
};

}  // namespace bonebox
