/*
 * Writes the soft-currency balance into a text, once on enabling and again on each change event,
 * until disabled.
 */
#include "game/core/ui/UICurrencyView.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/core/services/IEconomicService.h"

namespace bonebox {

void UICurrencyView::OnEnable() {
  if (!_economicService) return;
  _currencyChanged =
      _economicService->CurrencyChanged.Subscribe([this](PlayerCurrency currency) { Show(currency.SoftCurrency); });
  // The event reports only later changes, so the current balance is shown here by hand.
  Show(_economicService->GetCurrentCurrency(PlayerCurrencyType::Soft));
}

// The subscription captures this view, so it must end before the view goes away.
void UICurrencyView::OnDisable() {
  if (_economicService) _economicService->CurrencyChanged.Unsubscribe(_currencyChanged);
  _currencyChanged = {};
}

void UICurrencyView::Show(int softCurrency) {
  if (engine::Text* text = _currency.Get()) text->SetText(std::to_string(softCurrency));
}

ENGINE_REGISTER_COMPONENT(UICurrencyView, "bonebox.UICurrencyView")

}  // namespace bonebox
