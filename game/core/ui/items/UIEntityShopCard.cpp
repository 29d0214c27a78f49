/*
 * Fills a shop card in two stages: the promo image and price come from the sale record itself, the
 * icon, names and purchased mark from the thing it sells. A record without a thing leaves the
 * second group untouched.
 */
#include "game/core/ui/items/UIEntityShopCard.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIEntityShopCard::Init(SalableEntity* salableEntity) {
  // Stored before the null check, so a null record also clears what BindedSalableEntity returns.
  _bindedSalableEntity = salableEntity;
  if (!salableEntity) return;
  if (engine::Image* promo = _promoImage.Get()) promo->SetSprite(salableEntity->PromoImage);
  items::SetText(_price, std::to_string(salableEntity->Price));
  const ResourceEntity* thing = salableEntity->GetSalableResourceEntity();
  if (!thing) return;
  if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(thing->UIIcon());
  const std::string name = items::UpperCase(thing->ResourceName());
  items::SetText(_name, name);
  items::SetText(_nameEntity, name);
  // Otherwise the mark keeps the look its template gives it.
  if (thing->Status() == EntityStatus::Unlocked) items::SetShown(_purshasedRoot, true);
}

ENGINE_REGISTER_COMPONENT(UIEntityShopCard, "bonebox.UIEntityShopCard")

}  // namespace bonebox
