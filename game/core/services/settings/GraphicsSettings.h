#pragma once
// Target frame rate, quality level and the frame-rate display, kept in the preferences. Creating
// it writes the missing defaults, switches vertical sync off and applies the stored rate and level.
// Every read goes to the preferences, so a key deleted elsewhere takes effect at the next read.
#include <array>

#include "engine/core/Event.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/services/settings/ISettings.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class GraphicsSettings : public ISettings {
 public:
  // Raised after every graphics change (the instance event Changed is not raised by this class).
  static engine::Event<>& GraphicsSettingsChanged();

  static constexpr const char* TARGET_FPS = prefs::TargetFps;
  static constexpr const char* QUALITY_LEVEL = prefs::QualityLevel;
  static constexpr const char* SHOW_FPS = prefs::ShowFps;
  // -1 is the engine's default rate.
  static constexpr std::array<int, 4> fpsValues{-1, 30, 60, 300};

  explicit GraphicsSettings(engine::Preferences& preferences);

  // Writes the absent defaults and applies the stored rate and level (creation, and after a reset).
  void WriteDefaultsAndApply();

  // Next and previous rate of fpsValues, wrapping; a stored rate not in the list gives the first
  // entry (increase) or the last (decrease).
  void IncreaseTargetFPS();
  void DecreaseTargetFPS();
  // From the engine's current level, 3 wrapping to 0 and 0 to 3.
  void IncreaseQualityLevel();
  void DecreaseQualityLevel();
  void SwitchShowFPSState();
  bool GetShowFPSState() const;

 private:
  void ApplyTargetFps(int fps);
  void ApplyQualityLevel(int level);

  engine::Preferences& _preferences;
};

}  // namespace bonebox
