/*
 * Supplies what the shared card panel leaves to its tabs: which records to list and how to build a
 * card for one. The list is filtered from the whole catalogue on each call, with nothing cached
 * here.
 */
#include "game/meta/shop/UIShopPanel.h"

#include <stdexcept>

#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/SalableEntity.h"

namespace bonebox {

void UIShopPanel::Construct(IStaticDataService* staticDataService, UIFactory* uiFactory) {
  _staticDataService = staticDataService;
  _uiFactory = uiFactory;
}

std::vector<SalableEntity*> UIShopPanel::ListedRecords() const {
  std::vector<SalableEntity*> records;
  if (!_staticDataService) return records;
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    const ResourceEntity* thing = salable ? salable->GetSalableResourceEntity() : nullptr;
    if (thing && thing->Type() == _entityType) records.push_back(salable);
  }
  return records;
}

engine::Task<UIEntityShopCard*> UIShopPanel::CreateCard(SalableEntity* record, engine::Transform* parent) {
  // This method is no coroutine, so the exception leaves the call itself and does not wait for the
  // task to be awaited.
  if (!_uiFactory) throw std::runtime_error("no UI factory");
  return CreateShopCard(*_uiFactory, record, parent);
}

ENGINE_REGISTER_COMPONENT(UIShopPanel, "bonebox.UIShopPanel")

}  // namespace bonebox
