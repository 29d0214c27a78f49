#include "game/core/services/settings/GraphicsSettings.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"

namespace bonebox {

GraphicsSettings::GraphicsSettings(engine::Preferences& preferences) : _preferences(preferences) {
  if (!_preferences.HasKey(TARGET_FPS)) _preferences.SetInt(TARGET_FPS, 60);
  if (!_preferences.HasKey(QUALITY_LEVEL)) _preferences.SetInt(QUALITY_LEVEL, 0);
  if (!_preferences.HasKey(SHOW_FPS)) _preferences.SetInt(SHOW_FPS, 0);
  engine::QualitySettings::SetVSyncCount(0);
  engine::QualitySettings::SetTargetFrameRate(_preferences.GetInt(TARGET_FPS));
  // A hand-edited level outside the engine's levels is clamped rather than trusted.
  const int level = std::clamp(_preferences.GetInt(QUALITY_LEVEL), 0, engine::QualitySettings::kLevelCount - 1);
  engine::QualitySettings::SetQualityLevel(level);
}

bool GraphicsSettings::GetShowFPSState() const { return _preferences.GetInt(SHOW_FPS) == 1; }

}  // namespace bonebox
