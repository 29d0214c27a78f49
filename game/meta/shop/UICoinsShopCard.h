#pragma once
// A coin card of the shop: its promotional image and the amount it grants. Its buy button grants
// the pack after a watched rewarded ad (a cheat pack at once) and shows the coins-received notice;
// a failed ad shows the failed-ad notice and grants nothing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class CurrencyEntity;
class IAdvertisingService;
class IAnalyticsService;
class IEconomicService;
class IUIService;
class UIFactory;

class UICoinsShopCard : public engine::Component {
 public:
  void Construct(IUIService* uiService, IEconomicService* economicService, IAdvertisingService* advertisingService,
                 IAnalyticsService* analyticsService);

  void Init(CurrencyEntity* currencyEntity);
  CurrencyEntity* BindedCurrencyEntity() const { return _bindedCurrencyEntity; }
  UIButton* buyButton() const { return _buyButton.Get(); }

  void Show();
  void Hide();
  void Dispose() { _buttons.UnbindAll(); }
  void BuyButtonClicked();

  void OnDestroy() override { Dispose(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_buyButton", &UICoinsShopCard::_buyButton);
    f.Field("_promoImage", &UICoinsShopCard::_promoImage);
    f.Field("_count", &UICoinsShopCard::_count);
  }

 private:
  engine::Handle<UIButton> _buyButton;
  engine::Handle<engine::Image> _promoImage;
  engine::Handle<engine::Text> _count;
  CurrencyEntity* _bindedCurrencyEntity = nullptr;
  IUIService* _uiService = nullptr;
  IEconomicService* _economicService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
};

// The card from its template under `parent`, handed its record (see UIFactory::CreateListItem).
engine::Task<UICoinsShopCard*> CreateCoinsShopCard(UIFactory& factory, CurrencyEntity* currencyEntity,
                                                   engine::Transform* parent);

}  // namespace bonebox
