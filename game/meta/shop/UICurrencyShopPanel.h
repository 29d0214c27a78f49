#pragma once
// The coins tab of the shop: every coin pack of the catalogue, one card each in catalogue order.
#include "game/meta/shop/ShopCardsPanel.h"
#include "game/meta/shop/UICoinsShopCard.h"

namespace bonebox {

class CurrencyEntity;
class IStaticDataService;
class UIFactory;

class UICurrencyShopPanel : public ShopCardsPanel<UICoinsShopCard, CurrencyEntity> {
 public:
  void Construct(IStaticDataService* staticDataService, UIFactory* uiFactory);

  template <class L>
  static void DeclareFields(L& f) {
    ShopCardsPanel::DeclareFields(f);
  }

 protected:
  std::vector<CurrencyEntity*> ListedRecords() const override;
  engine::Task<UICoinsShopCard*> CreateCard(CurrencyEntity* record, engine::Transform* parent) override;

 private:
  IStaticDataService* _staticDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
};

}  // namespace bonebox
