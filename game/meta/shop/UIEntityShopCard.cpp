/*
 * Shows one item for sale and sells it for player currency. Init fills the card from the sale
 * record and the thing it sells, Show and Hide switch the object together with the button's
 * binding, and a press spends the price, then saves the unlock, reports it and opens the notice.
 * CreateShopCard runs Init on the new item.
 */
#include "game/meta/shop/UIEntityShopCard.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/shop/UIItemPurshasedWindow.h"
#include "game/meta/shop/UINotEnoughCurrencyWindow.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIEntityShopCard::Construct(IUIService* uiService, IEconomicService* economicService,
                                 IPersistanceDataService* persistanceDataService, IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _economicService = economicService;
  _persistanceDataService = persistanceDataService;
  _analyticsService = analyticsService;
}

void UIEntityShopCard::Init(SalableEntity* salableEntity) {
  _bindedSalableEntity = salableEntity;
  if (!salableEntity) return;
  if (engine::Image* promo = _promoImage.Get()) promo->SetSprite(salableEntity->PromoImage);
  items::SetText(_price, std::to_string(salableEntity->Price));
  const ResourceEntity* thing = salableEntity->GetSalableResourceEntity();
  // A record without a thing still shows its promotional image and price, but no name or icon, and
  // a press on its button does nothing.
  if (!thing) return;
  if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(thing->UIIcon());
  // Named after its thing, so that a scripted session can press it as a player would.
  gameObject().SetName("Card " + thing->ResourceName());
  const std::string name = items::UpperCase(thing->ResourceName());
  items::SetText(_name, name);
  items::SetText(_nameEntity, name);
  // Otherwise the mark keeps the look its template gives it.
  if (thing->Status() == EntityStatus::Unlocked) items::SetShown(_purshasedRoot, true);
}

void UIEntityShopCard::Show() {
  gameObject().SetActive(true);
  // Repeated showings would otherwise stack handlers, and one press would then try to spend the
  // price more than once.
  _buttons.UnbindAll();
  _buttons.Bind(_buyButton, [this] { BuyButtonClicked(); });
}

void UIEntityShopCard::Hide() {
  gameObject().SetActive(false);
  _buttons.UnbindAll();
}

void UIEntityShopCard::BuyButtonClicked() {
  SalableEntity* salable = _bindedSalableEntity;
  ResourceEntity* thing = salable ? salable->GetSalableResourceEntity() : nullptr;
  if (!thing || !_economicService || !_uiService) return;
  // The spending is both the test and the payment, so it comes before everything else: when it
  // fails, nothing is saved, reported or marked, and the player sees the not-enough-currency
  // notice.
  if (!_economicService->TrySpendPlayerCurrency(salable->CurrencyType, salable->Price)) {
    _uiService->OpenWindow<UINotEnoughCurrencyWindow>();
    return;
  }
  // Saved under the thing's own ID, not the sale record's.
  if (_persistanceDataService) _persistanceDataService->SaveResourceEntityStatus(thing->ID(), EntityStatus::Unlocked);
  if (_analyticsService) _analyticsService->ItemPurchased(thing->ID(), thing->ResourceName(), salable->Price);
  // Init reads the status just once, when the card is made, so the mark has to be switched on here
  // for the purchase to show on this card.
  items::SetShown(_purshasedRoot, true);
  _uiService->OpenWindow<UIItemPurshasedWindow>(salable);
}

engine::Task<UIEntityShopCard*> CreateShopCard(UIFactory& factory, SalableEntity* salableEntity,
                                               engine::Transform* parent) {
  // The lambda keeps the bare record pointer until the item is made, so the record must live at
  // least that long.
  return factory.CreateListItem<UIEntityShopCard>(parent,
                                                  [salableEntity](UIEntityShopCard& item) { item.Init(salableEntity); });
}

ENGINE_REGISTER_COMPONENT(UIEntityShopCard, "bonebox.UIEntityShopCard")

}  // namespace bonebox
