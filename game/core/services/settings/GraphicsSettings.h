#pragma once
// Target frame rate, quality level and the frame-rate display, kept in the preferences. Creating
// it writes the missing defaults, switches vertical sync off and applies the stored rate and level.
#include <array>

#include "game/core/services/settings/ISettings.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class GraphicsSettings : public ISettings {
 public:
  static constexpr const char* TARGET_FPS = "ID_PREFS_TARGET_FPS";
  static constexpr const char* QUALITY_LEVEL = "ID_QUALITY_LEVEL";
  static constexpr const char* SHOW_FPS = "ID_SHOW_FPS";
  // -1 is the engine's default rate.
  static constexpr std::array<int, 4> fpsValues{-1, 30, 60, 300};

  explicit GraphicsSettings(engine::Preferences& preferences);

  bool GetShowFPSState() const;

 private:
  engine::Preferences& _preferences;
};

}  // namespace bonebox
