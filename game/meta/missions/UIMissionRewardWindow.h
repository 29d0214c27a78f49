#pragma once
// The coins for a mission's first completion, over the completed or ended window: 200 coins as
// they are, or 600 after a watched rewarded ad (a failed ad shows the failed-ad notice and leaves
// this window open, so the player can try again or take the 200). A reward is granted once; the
// window closes after it.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAdvertisingService;
class IAnalyticsService;
class IEconomicService;
class IUIService;
class LocationsService;

class UIMissionRewardWindow : public UIWindow {
 public:
  static constexpr int kUsualReward = 200;
  static constexpr int kMultipliedReward = 600;

  void Construct(LocationsService* locationsService, IUIService* uiService, IEconomicService* economicService,
                 IAdvertisingService* advertisingService, IAnalyticsService* analyticsService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void TakeUsualRewardClicked(UIButton* uiButton = nullptr);
  void TakeMultipliedRewardClicked(UIButton* uiButton = nullptr);
  // Wired to no button: they do what the completed window's buttons do.
  void OnNextLevelButtonClicked(UIButton* uiButton = nullptr);
  void OnExitToMainMenuButtonClicked(UIButton* uiButton = nullptr);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_takeUsualReward", &UIMissionRewardWindow::_takeUsualReward);
    f.Field("_takeMultipliedReward", &UIMissionRewardWindow::_takeMultipliedReward);
  }

 private:
  engine::Task<void> Grant(int coins, bool bigPicture);

  engine::Handle<UIButton> _takeUsualReward;
  engine::Handle<UIButton> _takeMultipliedReward;
  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  IEconomicService* _economicService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
  bool _granted = false;
};

}  // namespace bonebox
