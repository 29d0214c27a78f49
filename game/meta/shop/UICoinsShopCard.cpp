/*
 * Shows one coin pack and grants it on a press of its button. Init ties the card to its record,
 * Show and Hide switch the object together with the button's binding, and a press leads through
 * the ad service to one shared grant action. CreateCoinsShopCard runs Init on the new item.
 */
#include "game/meta/shop/UICoinsShopCard.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CurrencyEntity.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UICoinsPurshasedWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UICoinsShopCard::Construct(IUIService* uiService, IEconomicService* economicService,
                                IAdvertisingService* advertisingService, IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _economicService = economicService;
  _advertisingService = advertisingService;
  _analyticsService = analyticsService;
}

void UICoinsShopCard::Init(CurrencyEntity* currencyEntity) {
  _bindedCurrencyEntity = currencyEntity;
  // A null record leaves the template's look, and a press then does nothing.
  if (!currencyEntity) return;
  if (engine::Image* promo = _promoImage.Get()) promo->SetSprite(currencyEntity->PromoImage);
  items::SetText(_count, std::to_string(currencyEntity->Count));
  gameObject().SetName("Card " + std::to_string(currencyEntity->Count) + " coins");
}

void UICoinsShopCard::Show() {
  gameObject().SetActive(true);
  // Show may come several times without a Hide between; unbinding first keeps it to one grant
  // request per press.
  _buttons.UnbindAll();
  _buttons.Bind(_buyButton, [this] { BuyButtonClicked(); });
}

void UICoinsShopCard::Hide() {
  gameObject().SetActive(false);
  _buttons.UnbindAll();
}

void UICoinsShopCard::BuyButtonClicked() {
  CurrencyEntity* pack = _bindedCurrencyEntity;
  if (!pack || !_uiService) return;
  // The ad's outcome may arrive after the shop is gone: the actions hold the services only.
  IUIService* ui = _uiService;
  IEconomicService* economy = _economicService;
  IAnalyticsService* analytics = _analyticsService;
  // Coins, report and notice go together, so nothing is reported or announced until the grant
  // happens. The record is held by bare pointer and must outlive the ad. The false picks the small
  // coins picture.
  auto applyBuy = [ui, economy, analytics, pack] {
    if (economy) economy->AddPlayerCurrency(pack->CurrencyType, pack->Count);
    if (analytics) analytics->CoinsReceived(pack->Count, CoinsReceivedType::Shop);
    ui->OpenWindow<UICoinsPurshasedWindow>(pack->Count, false);
  };
  // A cheat pack is granted at once, even with no ad service; an ordinary pack without one does
  // nothing.
  if (pack->Cheat || !_advertisingService) {
    if (pack->Cheat) applyBuy();
    return;
  }
  _advertisingService->ShowRewardAds(applyBuy, [ui] { ui->OpenWindow<UIFailedToLoadAdsWindow>(); });
}

engine::Task<UICoinsShopCard*> CreateCoinsShopCard(UIFactory& factory, CurrencyEntity* currencyEntity,
                                                   engine::Transform* parent) {
  return factory.CreateListItem<UICoinsShopCard>(parent,
                                                 [currencyEntity](UICoinsShopCard& item) { item.Init(currencyEntity); });
}

ENGINE_REGISTER_COMPONENT(UICoinsShopCard, "bonebox.UICoinsShopCard")

}  // namespace bonebox
