#pragma once
// Reports presses of the main menu's voting banner while the menu is shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace bonebox {

class IAnalyticsService;
class UIVotingBanner;

class MainMenuWindowAnalytics : public engine::Component {
 public:
  void Construct(IAnalyticsService* analyticsService) { _analyticsService = analyticsService; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_votingBanner", &MainMenuWindowAnalytics::_votingBanner);
  }

 private:
  void BannerClicked();

  engine::Handle<UIVotingBanner> _votingBanner;
  IAnalyticsService* _analyticsService = nullptr;
  engine::SubscriptionToken _bannerClicked;
};

}  // namespace bonebox
