/*
 * Keeps the gore switch in the preferences and mirrors it into a global shader keyword, at
 * construction and on each switch.
 */
#include "game/core/services/settings/GoreSettings.h"

#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"

namespace bonebox {

engine::Event<>& GoreSettings::GoreSettingsChanged() {
  // One event shared by all instances, created at the first call.
  static engine::Event<> event;
  return event;
}

GoreSettings::GoreSettings(engine::Preferences& preferences) : _preferences(preferences) { WriteDefaultsAndApply(); }

void GoreSettings::WriteDefaultsAndApply() {
  if (!_preferences.HasKey(ADVANCED_GORE)) _preferences.SetInt(ADVANCED_GORE, 0);
  ApplyAdvancedGore(GetAdvancedGoreState());
}

// Only a stored 1 means on; a stored 2 reads as off, and the next switch writes 1.
bool GoreSettings::GetAdvancedGoreState() const { return _preferences.GetInt(ADVANCED_GORE) == 1; }

void GoreSettings::ApplyAdvancedGore(bool state) {
  engine::QualitySettings::SetGlobalShaderKeyword(ADVANCED_GORE_SHADER_KEYWORD, state);
}

void GoreSettings::SwitchAdvancedGoreState() {
  const bool state = !GetAdvancedGoreState();
  _preferences.SetInt(ADVANCED_GORE, state ? 1 : 0);
  ApplyAdvancedGore(state);
  GoreSettingsChanged().Raise();
}

}  // namespace bonebox
