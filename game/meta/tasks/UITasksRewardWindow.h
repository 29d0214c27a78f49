#pragma once
// The coins for a completed gameplay task, with a roulette: a needle sweeps a bar to and fro, and
// the bar's band under it names a prize (160, 120 or 80 coins). The usual choice takes 40 coins;
// the rewarded-ad choice takes the prize the needle showed when it was pressed, once the ad has
// been watched. A failed ad shows the failed-ad notice and leaves the window open with its
// roulette running. Either reward marks the task rewarded and is granted once.
//
// Opened with the task to reward as its one parameter; without one, or for a task that is not
// waiting for its reward, neither choice grants anything.
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class GameplayTask;
class IAdvertisingService;
class IAnalyticsService;
class IEconomicService;
class IGameplayTasksService;
class IUIService;
class LocationsService;

class UITasksRewardWindow : public UIWindow {
 public:
  static constexpr int kUsualReward = 40;

  // The coins of the roulette band that the needle at `position` (0 to 1) is in.
  static int RouletteReward(float position);

  void Construct(engine::Optional<LocationsService> locationsService, IUIService* uiService,
                 IEconomicService* economicService, IAdvertisingService* advertisingService,
                 IAnalyticsService* analyticsService, IGameplayTasksService* gameplayTasksService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnDestroy() override;

  void ActivateRoulette();
  void DeactivateRoulette();
  void TakeUsualRewardClicked(UIButton* uiButton = nullptr);
  void TakeMultipliedRewardClicked(UIButton* uiButton = nullptr);
  // Wired to no button: they do what the mission windows' buttons of the same names do.
  void OnNextLevelButtonClicked(UIButton* uiButton = nullptr);
  void OnExitToMainMenuButtonClicked(UIButton* uiButton = nullptr);

  GameplayTask* RewardedTask() const { return _gameplayTask; }
  float NeedlePosition() const;
  // Puts the needle at `position` and shows the prize of its band.
  void MoveNeedle(float position);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_takeUsualReward", &UITasksRewardWindow::_takeUsualReward);
    f.Field("_takeMultipliedReward", &UITasksRewardWindow::_takeMultipliedReward);
    f.Field("_slider", &UITasksRewardWindow::_slider);
    f.Field("_rouletteSpeed", &UITasksRewardWindow::_rouletteSpeed);
    f.Field("_rewardValue", &UITasksRewardWindow::_rewardValue);
  }

 private:
  // True when the task may still be rewarded; then no second reward can start.
  bool ClaimReward();
  // Coins, the task's reward mark and its event, then the coins notice in place of this window.
  void Grant(int coins, bool bigPicture);

  engine::Handle<UIButton> _takeUsualReward;
  engine::Handle<UIButton> _takeMultipliedReward;
  engine::Handle<engine::Slider> _slider;
  float _rouletteSpeed = 0.1f;
  engine::Handle<engine::Text> _rewardValue;
  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  IEconomicService* _economicService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
  engine::Tween sequence;
  GameplayTask* _gameplayTask = nullptr;
  float sliderLastValue = 0;
  ButtonBindings _buttons;
  bool _claimed = false;
  // The band last shown, so the label is set only when the needle crosses into another one.
  int _shownReward = -1;
};

}  // namespace bonebox
