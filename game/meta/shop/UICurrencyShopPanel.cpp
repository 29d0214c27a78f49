/*
 * Supplies the shared card panel with the catalogue's currency records and with a factory call
 * that makes a card for each.
 */
#include "game/meta/shop/UICurrencyShopPanel.h"

#include <stdexcept>

#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/catalogue/IStaticDataService.h"

namespace bonebox {

void UICurrencyShopPanel::Construct(IStaticDataService* staticDataService, UIFactory* uiFactory) {
  _staticDataService = staticDataService;
  _uiFactory = uiFactory;
}

std::vector<CurrencyEntity*> UICurrencyShopPanel::ListedRecords() const {
  if (!_staticDataService) return {};
  return _staticDataService->GetAllCurrencyEntities();
}

engine::Task<UICoinsShopCard*> UICurrencyShopPanel::CreateCard(CurrencyEntity* record, engine::Transform* parent) {
  // InitShopCards catches and logs this. The panel then counts as initialized, so later showings
  // don't try to build the cards again.
  if (!_uiFactory) throw std::runtime_error("no UI factory");
  return CreateCoinsShopCard(*_uiFactory, record, parent);
}

ENGINE_REGISTER_COMPONENT(UICurrencyShopPanel, "bonebox.UICurrencyShopPanel")

}  // namespace bonebox
