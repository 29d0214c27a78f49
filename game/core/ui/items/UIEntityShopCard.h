#pragma once
// The shop card of one catalogue thing: its promotional image, icon, upper-case name and price,
// and the purchased mark once the thing is unlocked. The factory calls Init with the record.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class SalableEntity;

class UIEntityShopCard : public engine::Component {
 public:
  void Init(SalableEntity* salableEntity);
  SalableEntity* BindedSalableEntity() const { return _bindedSalableEntity; }
  UIButton* buyButton() const { return _buyButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_buyButton", &UIEntityShopCard::_buyButton);
    f.Field("_promoImage", &UIEntityShopCard::_promoImage);
    f.Field("_iconImage", &UIEntityShopCard::_iconImage);
    f.Field("_name", &UIEntityShopCard::_name);
    f.Field("_nameEntity", &UIEntityShopCard::_nameEntity);
    f.Field("_price", &UIEntityShopCard::_price);
    f.Field("_purshasedRoot", &UIEntityShopCard::_purshasedRoot);
  }

 private:
  engine::Handle<UIButton> _buyButton;
  engine::Handle<engine::Image> _promoImage;
  engine::Handle<engine::Image> _iconImage;
  engine::Handle<engine::Text> _name;
  engine::Handle<engine::Text> _nameEntity;
  engine::Handle<engine::Text> _price;
  engine::Handle<engine::GameObject> _purshasedRoot;
  SalableEntity* _bindedSalableEntity = nullptr;
};

}  // namespace bonebox
