#pragma once
// A tab of the shop listing the catalogue things of one entity type that carry a price, one card
// each in catalogue order.
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/meta/shop/ShopCardsPanel.h"
#include "game/meta/shop/UIEntityShopCard.h"

namespace bonebox {

class IStaticDataService;
class SalableEntity;
class UIFactory;

class UIShopPanel : public ShopCardsPanel<UIEntityShopCard, SalableEntity> {
 public:
  void Construct(IStaticDataService* staticDataService, UIFactory* uiFactory);

  template <class L>
  static void DeclareFields(L& f) {
    ShopCardsPanel::DeclareFields(f);
    f.Field("_entityType", &UIShopPanel::_entityType);
  }

 protected:
  std::vector<SalableEntity*> ListedRecords() const override;
  engine::Task<UIEntityShopCard*> CreateCard(SalableEntity* record, engine::Transform* parent) override;

 private:
  EntityType _entityType = EntityType::Prop;
  IStaticDataService* _staticDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
};

}  // namespace bonebox
