/*
 * Fills the notice from the salable records among the opening parameters, then passes the same
 * parameters on to the base window, which does the opening.
 */
#include "game/meta/shop/UIItemPurshasedWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

engine::Task<void> UIItemPurshasedWindow::Open(const WindowParameters& parameters) {
  for (const std::any& parameter : parameters) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a parameter stored as const SalableEntity* would be skipped.
    SalableEntity* const* salable = std::any_cast<SalableEntity*>(&parameter);
    if (!salable || !*salable) continue;
    if (const ResourceEntity* thing = (*salable)->GetSalableResourceEntity())
      items::SetText(_itemName, items::UpperCase(thing->ResourceName()));
    if (engine::Image* promo = _itemPromo.Get()) promo->SetSprite((*salable)->PromoImage);
  }
  return UIWindow::Open(parameters);
}

void UIItemPurshasedWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIItemPurshasedWindow>();
}

ENGINE_REGISTER_COMPONENT(UIItemPurshasedWindow, "bonebox.UIItemPurshasedWindow")

}  // namespace bonebox
