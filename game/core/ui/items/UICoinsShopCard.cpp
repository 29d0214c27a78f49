/*
 * Fills a shop card from a currency record and remembers the record for later lookup.
 */
#include "game/core/ui/items/UICoinsShopCard.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CurrencyEntity.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UICoinsShopCard::Init(CurrencyEntity* currencyEntity) {
  // Stored before the null check, so null clears the bound record but leaves the old image and
  // count.
  _bindedCurrencyEntity = currencyEntity;
  if (!currencyEntity) return;
  if (engine::Image* promo = _promoImage.Get()) promo->SetSprite(currencyEntity->PromoImage);
  items::SetText(_count, std::to_string(currencyEntity->Count));
}

ENGINE_REGISTER_COMPONENT(UICoinsShopCard, "bonebox.UICoinsShopCard")

}  // namespace bonebox
