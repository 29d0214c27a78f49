#pragma once
// The mission selection: one tab per mission category, each showing its panel of missions beside
// the shared preview with its Play. Exactly one tab is active while the window is open: the first
// on opening, then the last clicked (clicking the active one shows its panel afresh).
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

// One tab: its button and the panel it shows, in template order.
struct UIMissionCategoryTab {
  engine::Handle<UIHighlightedButton> button;
  engine::Handle<UIPanel> panel;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("button", &UIMissionCategoryTab::button);
    f.Field("panel", &UIMissionCategoryTab::panel);
  }
};

class UIMissionSelectionWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void ShopEntitiesCategoryButtonClicked(UIHighlightedButton* button);
  UIHighlightedButton* CurentActivePanelButton() const { return _curentActivePanelButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_entitiesShopPanels", &UIMissionSelectionWindow::_entitiesShopPanels);
  }

 private:
  void ActivatePanel(UIHighlightedButton* button);
  void DeactivatePanel(UIHighlightedButton* button);
  UIPanel* PanelOf(const UIHighlightedButton* button) const;

  std::vector<UIMissionCategoryTab> _entitiesShopPanels;
  engine::Handle<UIHighlightedButton> _curentActivePanelButton;
  IUIService* _uiService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
