#pragma once
// A button that opens the right ads window: the time left of the ad-free period while one runs,
// the offer of one otherwise.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class IAdvertisingService;
class IUIService;

class UIDisableAdsButton : public engine::Component {
 public:
  void Construct(IUIService* uiService, IAdvertisingService* advertisingService);

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("uiButton", &UIDisableAdsButton::uiButton);
  }

  engine::Handle<UIButton> uiButton;

 private:
  void Clicked();

  IUIService* _uiService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  engine::SubscriptionToken _clicked;
};

}  // namespace bonebox
