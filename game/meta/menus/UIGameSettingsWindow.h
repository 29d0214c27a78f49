#pragma once
// The settings window: one category button per settings panel, exactly one panel shown while
// the window is open (the first category's on opening, then the last one clicked). Clicking the
// shown category again hides its panel and shows it again, which refreshes its texts.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

// One tab: its category button and the panel it shows, in template order.
struct UISettingsCategory {
  engine::Handle<UIHighlightedButton> button;
  engine::Handle<UIPanel> panel;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("button", &UISettingsCategory::button);
    f.Field("panel", &UISettingsCategory::panel);
  }
};

class UIGameSettingsWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  // For a close button that the template wires itself.
  void OnCloseButtonClicked(UIButton* uiButton);
  void OnSettingsCategoryButtonClicked(UIButton* uiButton);

  UIHighlightedButton* CurentActiveCategoryButton() const { return _curentActiveCatgoryButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_settingsPanels", &UIGameSettingsWindow::_settingsPanels);
    f.Field("_panelSource", &UIGameSettingsWindow::_panelSource);
  }

 private:
  void ActivatePanelByButton(UIButton* button);
  void DeactivateCurentPanel();
  UIPanel* PanelOf(const UIButton* button) const;

  std::vector<UISettingsCategory> _settingsPanels;
  engine::Handle<engine::AudioSource> _panelSource;
  engine::Handle<UIHighlightedButton> _curentActiveCatgoryButton;
  IUIService* _uiService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
