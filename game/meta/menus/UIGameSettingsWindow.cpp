/*
 * Switches between settings panels with the category button as the key. PanelOf finds a button's
 * panel by searching the categories in order, and both activation and deactivation go through it,
 * so each does nothing for a null or unmatched button. The active button is the only record of
 * which panel is shown, so the old panel is hidden before that record is replaced.
 */
#include "game/meta/menus/UIGameSettingsWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

engine::Task<void> UIGameSettingsWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) co_return;
  for (const UISettingsCategory& category : _settingsPanels) {
    // The callback keeps its own copy of this handle, not a reference to the loop's category.
    const engine::Handle<UIButton> button(category.button.Get());
    _buttons.Bind(button, [this, button] { OnSettingsCategoryButtonClicked(button.Get()); });
  }
  // With no categories the window opens without a panel.
  if (!_settingsPanels.empty()) ActivatePanelByButton(_settingsPanels.front().button.Get());
  co_await UIWindow::Open(parameters);
}

void UIGameSettingsWindow::Close() {
  _buttons.UnbindAll();
  DeactivateCurentPanel();
  UIWindow::Close();
}

void UIGameSettingsWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UIGameSettingsWindow>(); }

void UIGameSettingsWindow::OnCloseButtonClicked(UIButton*) { _uiService->CloseWindow<UIGameSettingsWindow>(); }

void UIGameSettingsWindow::OnSettingsCategoryButtonClicked(UIButton* button) {
  DeactivateCurentPanel();
  ActivatePanelByButton(button);
}

UIPanel* UIGameSettingsWindow::PanelOf(const UIButton* button) const {
  if (!button) return nullptr;
  for (const UISettingsCategory& category : _settingsPanels)
    if (category.button.Get() == button) return category.panel.Get();
  return nullptr;
}

void UIGameSettingsWindow::ActivatePanelByButton(UIButton* button) {
  UIPanel* panel = PanelOf(button);
  if (!panel) return;
  auto* category = static_cast<UIHighlightedButton*>(button);  // every key of the map is one
  _curentActiveCatgoryButton = category;
  category->Highlight();
  panel->Show();
  // Open also comes through here, so the sound plays for the first panel too.
  if (engine::AudioSource* source = _panelSource.Get()) source->Play();
}

void UIGameSettingsWindow::DeactivateCurentPanel() {
  UIHighlightedButton* button = _curentActiveCatgoryButton.Get();
  UIPanel* panel = PanelOf(button);
  // Reached with no active button, for example on Close when no panel was activated.
  if (!panel) return;
  button->Unhighlight();
  panel->Hide();
  _curentActiveCatgoryButton = nullptr;
}

ENGINE_REGISTER_COMPONENT(UIGameSettingsWindow, "bonebox.UIGameSettingsWindow")

}  // namespace bonebox
