/*
 * Declares a view that needs its economic service injected before it is enabled: OnEnable
 * subscribes only if the service is there.
 */
#pragma once
// Shows the soft-currency balance while enabled and follows its changes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace bonebox {

class IEconomicService;

class UICurrencyView : public engine::Component {
 public:
  // Only stores the pointer; subscribing waits for OnEnable.
  void Construct(IEconomicService* economicService) { _economicService = economicService; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_currency", &UICurrencyView::_currency);
  }

 private:
  void Show(int softCurrency);

  engine::Handle<engine::Text> _currency;
  IEconomicService* _economicService = nullptr;
  // Kept from OnEnable to OnDisable, which needs it to end this view's own subscription.
  engine::SubscriptionToken _currencyChanged;
};

}  // namespace bonebox
