#pragma once
// A coin card of the shop: its promotional image and the amount it grants. The factory calls
// Init with the record.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class CurrencyEntity;

class UICoinsShopCard : public engine::Component {
 public:
  void Init(CurrencyEntity* currencyEntity);
  CurrencyEntity* BindedCurrencyEntity() const { return _bindedCurrencyEntity; }
  UIButton* buyButton() const { return _buyButton.Get(); }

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
};

}  // namespace bonebox
