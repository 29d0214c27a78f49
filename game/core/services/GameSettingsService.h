#pragma once
// The player's settings, created in this order: graphics, player, gore. Creating them writes the
// missing defaults and applies the stored graphics and gore settings to the engine. Every change
// is written out by the end of its frame (SettingsSaver), not only at a clean quit.
#include "game/core/services/settings/GoreSettings.h"
#include "game/core/services/settings/GraphicsSettings.h"
#include "game/core/services/settings/PlayerSettings.h"
#include "game/core/services/settings/SettingsSaver.h"

namespace bonebox {

class GameSettingsService {
 public:
  explicit GameSettingsService(engine::Preferences& preferences)
      : _graphicsSettings(preferences), _playerSettings(preferences), _goreSettings(preferences), _saver(preferences) {}

  bonebox::GraphicsSettings& GraphicsSettings() { return _graphicsSettings; }
  bonebox::PlayerSettings& PlayerSettings() { return _playerSettings; }
  bonebox::GoreSettings& GoreSettings() { return _goreSettings; }

  // After the preferences were deleted: writes every default again and applies it, in the
  // creation order, so the engine and the store agree.
  void WriteDefaults() {
    _graphicsSettings.WriteDefaultsAndApply();
    _playerSettings.WriteDefaults();
    _goreSettings.WriteDefaultsAndApply();
  }

 private:
  bonebox::GraphicsSettings _graphicsSettings;
  bonebox::PlayerSettings _playerSettings;
  bonebox::GoreSettings _goreSettings;
  SettingsSaver _saver;
};

}  // namespace bonebox
