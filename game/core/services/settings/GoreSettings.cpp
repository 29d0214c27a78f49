#include "game/core/services/settings/GoreSettings.h"

#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"

namespace bonebox {

GoreSettings::GoreSettings(engine::Preferences& preferences) : _preferences(preferences) {
  if (!_preferences.HasKey(ADVANCED_GORE)) _preferences.SetInt(ADVANCED_GORE, 0);
  ApplyAdvancedGore(GetAdvancedGoreState());
}

bool GoreSettings::GetAdvancedGoreState() const { return _preferences.GetInt(ADVANCED_GORE) == 1; }

void GoreSettings::ApplyAdvancedGore(bool state) {
  engine::QualitySettings::SetGlobalShaderKeyword(ADVANCED_GORE_SHADER_KEYWORD, state);
}

}  // namespace bonebox
