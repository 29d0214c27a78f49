/*
 * Shows the soft currency balance as text and keeps it current through a subscription held from
 * Show until Hide or destruction. The first value is read from the economy directly, because the
 * event reports changes only; later values come with the event itself.
 */
#include "game/meta/shop/UIPlayerSoftCurrencyPanel.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/shop/UIShopWindow.h"

namespace bonebox {

void UIPlayerSoftCurrencyPanel::Construct(IUIService* uiService, IEconomicService* economicService) {
  _uiService = uiService;
  _economicService = economicService;
}

void UIPlayerSoftCurrencyPanel::Show() {
  // A repeated Show stops here, so the button and the event are hooked up once per showing.
  if (IsShowed()) return;
  _buttons.Bind(_addCurrencyButton, [this] { AddCurrencyButtonClicked(); });
  if (_economicService) {
    _currencyChanged = engine::ScopedSubscription<PlayerCurrency>(
        _economicService->CurrencyChanged, [this](PlayerCurrency currency) { PlayerCurrencyChanged(currency); });
    items::SetText(_currencyCount, std::to_string(_economicService->GetCurrentCurrency(PlayerCurrencyType::Soft)));
  }
  UIPanel::Show();
}

void UIPlayerSoftCurrencyPanel::Hide() {
  _buttons.UnbindAll();
  _currencyChanged.Reset();
  UIPanel::Hide();
}

// Covers destruction while still shown: the button action and the event callback both capture
// this, so neither may outlive the panel.
void UIPlayerSoftCurrencyPanel::OnDestroy() {
  _buttons.UnbindAll();
  _currencyChanged.Reset();
}

void UIPlayerSoftCurrencyPanel::PlayerCurrencyChanged(const PlayerCurrency& currency) {
  items::SetText(_currencyCount, std::to_string(currency.SoftCurrency));
}

void UIPlayerSoftCurrencyPanel::AddCurrencyButtonClicked() {
  if (_uiService) _uiService->OpenWindow<UIShopWindow>();
}

ENGINE_REGISTER_COMPONENT(UIPlayerSoftCurrencyPanel, "bonebox.UIPlayerSoftCurrencyPanel")

}  // namespace bonebox
