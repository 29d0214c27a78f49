/*
 * Turns each button click into one call on the graphics settings service, followed by a rewrite of
 * the texts. No value is cached in the panel, so showing it again also picks up changes made
 * elsewhere. The service pointer must be set through Construct before the first click.
 */
#include "game/meta/menus/UIGraphicsSettingsPanel.h"

#include "engine/render/QualitySettings.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/GameSettingsService.h"

namespace bonebox {

void UIGraphicsSettingsPanel::OnEnable() {
  _buttons.Bind(_increaseTargetFpsButton, [this] { IncreaseTargetFPS(); });
  _buttons.Bind(_decreaseTargetFpsButton, [this] { DecreaseTargetFPS(); });
  _buttons.Bind(_increaseQualityLevelButton, [this] { IncreaseQualityLevel(); });
  _buttons.Bind(_decreaseQualityLevelButton, [this] { DecreaseQualityLevel(); });
  _buttons.Bind(_switchShowFpsButton, [this] { SwitchShowFPSState(); });
}

void UIGraphicsSettingsPanel::Show() {
  UIPanel::Show();
  UpdateValues();
}

void UIGraphicsSettingsPanel::IncreaseTargetFPS() {
  _gameSettingsService->GraphicsSettings().IncreaseTargetFPS();
  UpdateValues();
}

void UIGraphicsSettingsPanel::DecreaseTargetFPS() {
  _gameSettingsService->GraphicsSettings().DecreaseTargetFPS();
  UpdateValues();
}

void UIGraphicsSettingsPanel::IncreaseQualityLevel() {
  _gameSettingsService->GraphicsSettings().IncreaseQualityLevel();
  UpdateValues();
}

void UIGraphicsSettingsPanel::DecreaseQualityLevel() {
  _gameSettingsService->GraphicsSettings().DecreaseQualityLevel();
  UpdateValues();
}

void UIGraphicsSettingsPanel::SwitchShowFPSState() {
  _gameSettingsService->GraphicsSettings().SwitchShowFPSState();
  UpdateValues();
}

void UIGraphicsSettingsPanel::UpdateValues() {
  // Both values are read from the engine, so a step appears here only if the service call before
  // it has already applied the change. Each handle is tested on its own: a missing text leaves the
  // other one updating.
  if (engine::Text* text = _fpsCountText.Get()) text->SetText(GetFPSName(engine::QualitySettings::targetFrameRate()));
  if (engine::Text* text = _qualityLevelText.Get())
    text->SetText(GetQualityNameByLevelIndex(engine::QualitySettings::GetQualityLevel()));
}

std::string UIGraphicsSettingsPanel::GetFPSName(int fps) {
  switch (fps) {
    case 30:
      return "30";
    case 60:
      return "60";
    case 300:
      return "UNLIMITED";
    // A rate the settings might gain later needs its own case: 120, for example, would land here
    // and read "AUTO".
    default:
      return "AUTO";
  }
}

std::string UIGraphicsSettingsPanel::GetQualityNameByLevelIndex(int level) {
  switch (level) {
    case 0:
      return "VeryLow";
    case 1:
      return "Low";
    case 2:
      return "Medium";
    // Level 3 has no case of its own and arrives here; a level 4 or a negative one would read
    // "High" as well.
    default:
      return "High";
  }
}

std::string UIGraphicsSettingsPanel::GetShowFPSState() const {
  return _gameSettingsService->GraphicsSettings().GetShowFPSState() ? "YES" : "NO";
}

ENGINE_REGISTER_COMPONENT(UIGraphicsSettingsPanel, "bonebox.UIGraphicsSettingsPanel")

}  // namespace bonebox
