/*
 * Passes the player tab's clicks to the player settings of the service, which holds the values,
 * and then refreshes the sensitivity text. Show refreshes it too, so a value changed while the
 * panel was hidden is right when it appears.
 */
#include "game/meta/menus/UIPlayerSettingsPanel.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/core/services/GameSettingsService.h"

namespace bonebox {

void UIPlayerSettingsPanel::OnEnable() {
  _buttons.Bind(_increaseSensitivityButton, [this] { IncreaseSensitivity(); });
  _buttons.Bind(_decreaseSensitivityButton, [this] { DeacreaseSensitivity(); });
  _buttons.Bind(_switchPlayerSantaSkinButton, [this] { SwitchPlayerSantaSkin(); });
}

void UIPlayerSettingsPanel::Show() {
  UIPanel::Show();
  UpdateValues();
}

void UIPlayerSettingsPanel::IncreaseSensitivity() {
  _gameSettingsService->PlayerSettings().IncreaseCameraSensitivity();
  UpdateValues();
}

void UIPlayerSettingsPanel::DeacreaseSensitivity() {
  _gameSettingsService->PlayerSettings().DecreaseCameraSensitivity();
  UpdateValues();
}

void UIPlayerSettingsPanel::SwitchPlayerSantaSkin() {
  _gameSettingsService->PlayerSettings().SwitchPlayerSantaSkin();
  UpdateValues();
}

void UIPlayerSettingsPanel::UpdateValues() {
  // The number's form depends on the getter's type: std::to_string gives "5" for an integer 5 but
  // "5.000000" for a floating-point one.
  if (engine::Text* text = _cameraSensitivityText.Get())
    text->SetText(std::to_string(_gameSettingsService->PlayerSettings().GetCurentCameraSensitivity()));
}

ENGINE_REGISTER_COMPONENT(UIPlayerSettingsPanel, "bonebox.UIPlayerSettingsPanel")

}  // namespace bonebox
