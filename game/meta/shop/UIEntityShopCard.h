#pragma once
// The shop card of one catalogue thing: its promotional image, icon, upper-case name and price,
// and the purchased mark once the thing is unlocked. Its buy button asks the economy for the
// price; a granted spend stores the thing as unlocked and shows the item-bought notice, a refused
// one the not-enough-coins notice. Pressing buy again asks again: owning is not checked here.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class IAnalyticsService;
class IEconomicService;
class IPersistanceDataService;
class IUIService;
class SalableEntity;
class UIFactory;

class UIEntityShopCard : public engine::Component {
 public:
  void Construct(IUIService* uiService, IEconomicService* economicService, IPersistanceDataService* persistanceDataService,
                 IAnalyticsService* analyticsService);

  void Init(SalableEntity* salableEntity);
  SalableEntity* BindedSalableEntity() const { return _bindedSalableEntity; }
  UIButton* buyButton() const { return _buyButton.Get(); }

  void Show();
  void Hide();
  void Dispose() { _buttons.UnbindAll(); }
  void BuyButtonClicked();

  void OnDestroy() override { Dispose(); }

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
  IUIService* _uiService = nullptr;
  IEconomicService* _economicService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
};

// The card from its template under `parent`, handed its record (see UIFactory::CreateListItem).
engine::Task<UIEntityShopCard*> CreateShopCard(UIFactory& factory, SalableEntity* salableEntity,
                                               engine::Transform* parent);

}  // namespace bonebox
