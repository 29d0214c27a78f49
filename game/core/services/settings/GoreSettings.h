#pragma once
// The advanced-gore switch, applied as a global shader keyword when created and when switched.
#include "engine/core/Event.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/services/settings/ISettings.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class GoreSettings : public ISettings {
 public:
  // Raised by every switch (the instance event Changed is not raised by this class).
  static engine::Event<>& GoreSettingsChanged();

  static constexpr const char* ADVANCED_GORE = prefs::AdvancedGore;
  static constexpr const char* ADVANCED_GORE_SHADER_KEYWORD = "ADVANCED_GORE";

  explicit GoreSettings(engine::Preferences& preferences);

  // Writes the absent default and applies the stored state (creation, and after a reset).
  void WriteDefaultsAndApply();
  bool GetAdvancedGoreState() const;
  void ApplyAdvancedGore(bool state);
  void SwitchAdvancedGoreState();

 private:
  engine::Preferences& _preferences;
};

}  // namespace bonebox
