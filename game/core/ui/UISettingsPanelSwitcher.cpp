/*
 * Runs tabs through events: a button click activates its record, whose event makes the switcher
 * deactivate the others. Deactivating raises no event, so the chain ends there. Enabling wires and
 * resets the records before it activates the first; disabling undoes both.
 */
#include "game/core/ui/UISettingsPanelSwitcher.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void UISettingsPanel::Activate() {
  for (const auto& object : _panelObjects)
    if (engine::GameObject* o = object.Get()) o->SetActive(true);
  if (UIHighlightedButton* button = _panelButton.Get()) button->Highlight();
  IsActive = true;
  // Raised last, so the other records switch off after this one is on. An object listed in two
  // records would therefore end up hidden.
  PanelActivated.Raise(this);
}

void UISettingsPanel::Deactivate() {
  for (const auto& object : _panelObjects)
    if (engine::GameObject* o = object.Get()) o->SetActive(false);
  if (UIHighlightedButton* button = _panelButton.Get()) button->Unhighlight();
  IsActive = false;
}

void UISettingsPanelSwitcher::OnEnable() {
  _subscriptions.assign(_UISettingsPanels.size(), {});
  for (size_t i = 0; i < _UISettingsPanels.size(); ++i) {
    // The click handler keeps this element's address, so the list must not be replaced or resized
    // while the switcher is enabled.
    UISettingsPanel* panel = &_UISettingsPanels[i];
    if (UIHighlightedButton* button = panel->_panelButton.Get())
      _subscriptions[i].button = button->ButtonClicked.Subscribe([panel](UIButton*) { panel->Activate(); });
    // Clears whatever the template left visible or highlighted.
    panel->Deactivate();
    _subscriptions[i].activated =
        panel->PanelActivated.Subscribe([this](UISettingsPanel* activated) { ReactOnPanelActivated(activated); });
  }
  if (!_UISettingsPanels.empty()) _UISettingsPanels.front().Activate();
}

// Unsubscribes with the tokens stored at the same index and leaves no record active.
void UISettingsPanelSwitcher::OnDisable() {
  for (size_t i = 0; i < _UISettingsPanels.size() && i < _subscriptions.size(); ++i) {
    UISettingsPanel& panel = _UISettingsPanels[i];
    if (UIHighlightedButton* button = panel._panelButton.Get()) button->ButtonClicked.Unsubscribe(_subscriptions[i].button);
    panel.Deactivate();
    panel.PanelActivated.Unsubscribe(_subscriptions[i].activated);
  }
  _subscriptions.clear();
}

void UISettingsPanelSwitcher::ReactOnPanelActivated(UISettingsPanel* activated) {
  for (UISettingsPanel& panel : _UISettingsPanels)
    if (&panel != activated) panel.Deactivate();
}

ENGINE_REGISTER_COMPONENT(UISettingsPanelSwitcher, "bonebox.UISettingsPanelSwitcher")

}  // namespace bonebox
