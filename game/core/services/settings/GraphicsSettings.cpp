/*
 * Keeps frame rate, quality level and the frame-rate display in the preferences and passes the
 * first two to the engine. The public steps choose the next value, then ApplyTargetFps or
 * ApplyQualityLevel sets it in the engine, stores it and raises the shared event, which
 * SettingsSaver uses to write the preferences out.
 */
#include "game/core/services/settings/GraphicsSettings.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"

namespace bonebox {
namespace {

int IndexOfFps(int fps) {
  const auto& values = GraphicsSettings::fpsValues;
  auto it = std::find(values.begin(), values.end(), fps);
  return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

constexpr int kFpsCount = static_cast<int>(GraphicsSettings::fpsValues.size());

}  // namespace

engine::Event<>& GraphicsSettings::GraphicsSettingsChanged() {
  static engine::Event<> event;
  return event;
}

GraphicsSettings::GraphicsSettings(engine::Preferences& preferences) : _preferences(preferences) {
  WriteDefaultsAndApply();
}

void GraphicsSettings::WriteDefaultsAndApply() {
  if (!_preferences.HasKey(TARGET_FPS)) _preferences.SetInt(TARGET_FPS, 60);
  if (!_preferences.HasKey(QUALITY_LEVEL)) _preferences.SetInt(QUALITY_LEVEL, 0);
  if (!_preferences.HasKey(SHOW_FPS)) _preferences.SetInt(SHOW_FPS, 0);
  engine::QualitySettings::SetVSyncCount(0);
  engine::QualitySettings::SetTargetFrameRate(_preferences.GetInt(TARGET_FPS));
  // A hand-edited level outside the engine's levels is clamped rather than trusted.
  const int level = std::clamp(_preferences.GetInt(QUALITY_LEVEL), 0, engine::QualitySettings::kLevelCount - 1);
  // Only the engine receives the clamped level; the stored number stays as it is until a quality
  // step replaces it.
  engine::QualitySettings::SetQualityLevel(level);
}

void GraphicsSettings::IncreaseTargetFPS() {
  engine::QualitySettings::SetVSyncCount(0);
  const int current = _preferences.GetInt(TARGET_FPS);
  engine::log::Info("CURENT FPS " + std::to_string(current));
  const int index = IndexOfFps(current);
  engine::log::Info("FOUNDED INDEX " + std::to_string(index));
  // Not in the list (-1) gives the first entry, like the entry after the last.
  ApplyTargetFps(fpsValues[(index + 1) % kFpsCount]);
}

void GraphicsSettings::DecreaseTargetFPS() {
  engine::QualitySettings::SetVSyncCount(0);
  const int index = IndexOfFps(_preferences.GetInt(TARGET_FPS));
  // Index 0 and the not-found -1 both wrap to the last entry, so a stored -1 or 45 becomes 300,
  // while 60 at index 2 becomes 30.
  ApplyTargetFps(fpsValues[index <= 0 ? kFpsCount - 1 : index - 1]);
}

void GraphicsSettings::ApplyTargetFps(int fps) {
  engine::QualitySettings::SetTargetFrameRate(fps);
  // Must precede the event: without an engine, SettingsSaver saves during Raise and would
  // otherwise write the old rate.
  _preferences.SetInt(TARGET_FPS, fps);
  GraphicsSettingsChanged().Raise();
}

void GraphicsSettings::IncreaseQualityLevel() {
  const int levels = engine::QualitySettings::kLevelCount;
  // Stepping from the engine's level keeps the result in range even when the stored one is not: a
  // stored 9 was applied as 3, and the next increase gives 0.
  ApplyQualityLevel((engine::QualitySettings::GetQualityLevel() + 1) % levels);
}

void GraphicsSettings::DecreaseQualityLevel() {
  const int levels = engine::QualitySettings::kLevelCount;
  const int current = engine::QualitySettings::GetQualityLevel();
  ApplyQualityLevel(current <= 0 ? levels - 1 : current - 1);
}

void GraphicsSettings::ApplyQualityLevel(int level) {
  engine::QualitySettings::SetQualityLevel(level);
  _preferences.SetInt(QUALITY_LEVEL, level);
  GraphicsSettingsChanged().Raise();
}

void GraphicsSettings::SwitchShowFPSState() {
  // Any stored value other than 1 counts as hidden, so switching it writes 1.
  _preferences.SetInt(SHOW_FPS, _preferences.GetInt(SHOW_FPS) == 1 ? 0 : 1);
  GraphicsSettingsChanged().Raise();
}

bool GraphicsSettings::GetShowFPSState() const { return _preferences.GetInt(SHOW_FPS) == 1; }

}  // namespace bonebox
