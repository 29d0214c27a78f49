#pragma once
// The shop: one tab per category (catalogue things priced in coins, coin packs), exactly one tab
// shown while open (the first on opening, then the last clicked), with the player's coins above.
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAnalyticsService;
class IUIService;
class UIPlayerSoftCurrencyPanel;

// One tab: its button and the panel it shows, in template order.
struct UIShopCategory {
  engine::Handle<UIHighlightedButton> button;
  engine::Handle<UIPanel> panel;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("button", &UIShopCategory::button);
    f.Field("panel", &UIShopCategory::panel);
  }
};

class UIShopWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAnalyticsService* analyticsService);
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void ShopEntitiesCategoryButtonClicked(UIHighlightedButton* button);
  UIHighlightedButton* CurentActivePanelButton() const { return _curentActivePanelButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_entitiesShopPanels", &UIShopWindow::_entitiesShopPanels);
    f.Field("_playerSoftCurrencyPanel", &UIShopWindow::_playerSoftCurrencyPanel);
  }

 private:
  void ActivatePanel(UIHighlightedButton* button, UIPanel* panel);
  void DeactivatePanel(UIHighlightedButton* button, UIPanel* panel);
  UIPanel* PanelOf(const UIHighlightedButton* button) const;

  std::vector<UIShopCategory> _entitiesShopPanels;
  engine::Handle<UIPlayerSoftCurrencyPanel> _playerSoftCurrencyPanel;
  engine::Handle<UIHighlightedButton> _curentActivePanelButton;
  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
