/*
 * Runs a tab strip in which one button and its panel form the current pair. Show binds the tabs
 * and picks the first pair, a press moves the pair through ToolPanelButtonClicked, and PanelOf
 * finds the panel of a button. The click handlers hold raw pointers to this object and the tab, so
 * Hide and OnDestroy unbind them.
 */
#include "game/sandbox/ui/UISandboxToolsPanel.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void UISandboxToolsPanel::Show() {
  _buttons.UnbindAll();
  for (const auto& [button, panel] : _toolsPanels) {
    UIHighlightedButton* tab = button.Get();
    if (tab) _buttons.Bind(engine::Handle<UIButton>(tab), [this, tab] { ToolPanelButtonClicked(tab); });
  }
  _currentActivePanel = {};
  if (!_toolsPanels.empty()) {
    const auto& [button, panel] = *_toolsPanels.begin();
    if (UIHighlightedButton* tab = button.Get()) tab->Highlight();
    if (UIPanel* live = panel.Get()) live->Show();
    _currentActivePanel = {button, panel};
  }
  UIPanel::Show();
}

void UISandboxToolsPanel::Hide() {
  _buttons.UnbindAll();
  UIPanel::Hide();
}

UIPanel* UISandboxToolsPanel::PanelOf(const UIHighlightedButton* button) const {
  for (const auto& [tab, panel] : _toolsPanels)
    if (tab.Get() == button) return panel.Get();
  return nullptr;
}

void UISandboxToolsPanel::ToolPanelButtonClicked(UIHighlightedButton* button) {
  if (UIHighlightedButton* selected = _currentActivePanel.first.Get()) selected->Unhighlight();
  // The old pair goes off before the new one goes on, so pressing the current tab leaves its panel
  // shown.
  if (UIPanel* shown = _currentActivePanel.second.Get()) shown->Hide();
  UIPanel* panel = PanelOf(button);
  if (button) button->Highlight();
  if (panel) panel->Show();
  _currentActivePanel = {engine::Handle<UIHighlightedButton>(button), engine::Handle<UIPanel>(panel)};
}

ENGINE_REGISTER_COMPONENT(UISandboxToolsPanel, "bonebox.UISandboxToolsPanel")

}  // namespace bonebox
