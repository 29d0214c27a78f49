#pragma once
// Reports each press of the disable-ads window's two buttons, beside the window's own handling
// of it, while the window is shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class IAnalyticsService;

class DisableAdsWindowAnalytics : public engine::Component {
 public:
  void Construct(IAnalyticsService* analyticsService) { _analyticsService = analyticsService; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_disableAdsButton", &DisableAdsWindowAnalytics::_disableAdsButton);
    f.Field("_keepAdsButton", &DisableAdsWindowAnalytics::_keepAdsButton);
  }

 private:
  void DisableAdsClicked();
  void KeepAdsClicked();

  engine::Handle<UIButton> _disableAdsButton;
  engine::Handle<UIButton> _keepAdsButton;
  IAnalyticsService* _analyticsService = nullptr;
  engine::SubscriptionToken _disableAdsClicked, _keepAdsClicked;
};

}  // namespace bonebox
