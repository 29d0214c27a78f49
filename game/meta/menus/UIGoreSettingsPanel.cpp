/*
 * Links the gore switch button to the stored setting: a click flips the flag in the settings
 * service, then the label is read back from that service, so the text follows the stored state and
 * keeps none here.
 */
#include "game/meta/menus/UIGoreSettingsPanel.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/GameSettingsService.h"

namespace bonebox {

void UIGoreSettingsPanel::OnEnable() {
  _buttons.Bind(_switchAdvancedGoreButton, [this] { SwitchAdvancedGoreState(); });
}

void UIGoreSettingsPanel::Show() {
  UIPanel::Show();
  UpdateValues();
}

void UIGoreSettingsPanel::SwitchAdvancedGoreState() {
  _gameSettingsService->GoreSettings().SwitchAdvancedGoreState();
  UpdateValues();
}

void UIGoreSettingsPanel::UpdateValues() {
  if (engine::Text* text = _advancedGoreState.Get())
    text->SetText(_gameSettingsService->GoreSettings().GetAdvancedGoreState() ? "YES" : "NO");
}

ENGINE_REGISTER_COMPONENT(UIGoreSettingsPanel, "bonebox.UIGoreSettingsPanel")

}  // namespace bonebox
