/*
 * Declares a panel whose live parts, the button binding and the currency subscription, are set up
 * by Show and dropped by Hide. Construct has to run before Show, which reads the balance and
 * subscribes through the economy it was given.
 */
#pragma once
// The player's coin count with a "+" that opens the shop; follows the balance while shown.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class IUIService;

class UIPlayerSoftCurrencyPanel : public UIPanel {
 public:
  void Construct(IUIService* uiService, IEconomicService* economicService);
  void Show() override;
  void Hide() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_addCurrencyButton", &UIPlayerSoftCurrencyPanel::_addCurrencyButton);
    f.Field("_currencyCount", &UIPlayerSoftCurrencyPanel::_currencyCount);
  }

 private:
  void PlayerCurrencyChanged(const PlayerCurrency& currency);
  void AddCurrencyButtonClicked();

  engine::Handle<UIButton> _addCurrencyButton;
  engine::Handle<engine::Text> _currencyCount;
  IUIService* _uiService = nullptr;
  // May be null: Show then skips the subscription and leaves the count text as it was.
  IEconomicService* _economicService = nullptr;
  ButtonBindings _buttons;
  // Reset in OnDestroy as well as Hide, since its callback captures this.
  engine::ScopedSubscription<PlayerCurrency> _currencyChanged;
};

}  // namespace bonebox
