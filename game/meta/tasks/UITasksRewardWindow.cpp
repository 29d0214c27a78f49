/*
 * Runs the roulette and pays out the reward for one completed task. Open binds the two reward
 * buttons, takes the task from the parameters and starts an endless tween that drives MoveNeedle.
 * Both buttons lead through ClaimReward, which lets one payout pass, to Grant, which pays, marks
 * the task, reports it and swaps this window for the coins notice. The ad route claims only when
 * the ad has succeeded, so until then the usual reward can still be taken.
 */
#include "game/meta/tasks/UITasksRewardWindow.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/tween/ValueTweener.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UICoinsPurshasedWindow.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// The notice runs on the window service alone: the reward window is closed under it.
engine::Task<void> ShowCoinsInPlaceOfRewardWindow(IUIService* uiService, int coins, bool bigPicture) {
  // The notice opens first and the reward window closes after it. If opening throws, the close is
  // not reached and the reward window stays up.
  co_await uiService->OpenWindow<UICoinsPurshasedWindow>(coins, bigPicture);
  uiService->CloseWindow<UITasksRewardWindow>();
}

}  // namespace

// Each bound belongs to the band above it: 0.1 gives 160, 0.125 gives 120 and 0.38 gives 80. The
// tests rely on their order, since the second does not check its lower bound.
int UITasksRewardWindow::RouletteReward(float position) {
  if (position < 0.125f) return 160;
  if (position < 0.38f) return 120;
  return 80;
}

void UITasksRewardWindow::Construct(engine::Optional<LocationsService> locationsService, IUIService* uiService,
                                    IEconomicService* economicService, IAdvertisingService* advertisingService,
                                    IAnalyticsService* analyticsService, IGameplayTasksService* gameplayTasksService) {
  _locationsService = locationsService.Get();
  _uiService = uiService;
  _economicService = economicService;
  _advertisingService = advertisingService;
  _analyticsService = analyticsService;
  _gameplayTasksService = gameplayTasksService;
}

engine::Task<void> UITasksRewardWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) co_return;
  // Drops earlier bindings, so that opening again does not leave a button with two handlers.
  _buttons.UnbindAll();
  _buttons.Bind(_takeUsualReward, [this] { TakeUsualRewardClicked(_takeUsualReward.Get()); });
  _buttons.Bind(_takeMultipliedReward, [this] { TakeMultipliedRewardClicked(_takeMultipliedReward.Get()); });
  GameplayTask* const* task = FindParameter<GameplayTask*>(parameters);
  // A missing parameter leaves null, which ClaimReward later refuses.
  _gameplayTask = task ? *task : nullptr;
  ActivateRoulette();
  co_await UIWindow::Open(WindowParameters{});
}

void UITasksRewardWindow::Close() {
  _buttons.UnbindAll();
  DeactivateRoulette();
  UIWindow::Close();
}

// Covers destruction without a Close; the tween loops without end, so it has to be killed.
void UITasksRewardWindow::OnDestroy() {
  _buttons.UnbindAll();
  DeactivateRoulette();
}

void UITasksRewardWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UITasksRewardWindow>();
}

void UITasksRewardWindow::ActivateRoulette() {
  DeactivateRoulette();
  if (!_slider.Get()) return;
  MoveNeedle(0);
  // The tween callbacks go through a handle, checked on each call, rather than a bare `this`.
  engine::Handle<UITasksRewardWindow> self(this);
  // Real time, so the needle keeps sweeping while the game is slowed or paused under the window.
  sequence = engine::To<float>([self] { return self ? self->NeedlePosition() : 0.0f; },
                               [self](float position) {
                                 if (UITasksRewardWindow* window = self.Get()) window->MoveNeedle(position);
                               },
                               1.0f, _rouletteSpeed)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetUpdate(engine::TweenUpdate::Independent)
                 .SetTarget(this);
}

void UITasksRewardWindow::DeactivateRoulette() { sequence.Kill(); }

float UITasksRewardWindow::NeedlePosition() const {
  const engine::Slider* slider = _slider.Get();
  return slider ? slider->value() : 0.0f;
}

// The prize label moves with the needle in the same step, so the frame drawn never shows a band
// the needle has already left.
void UITasksRewardWindow::MoveNeedle(float position) {
  if (engine::Slider* slider = _slider.Get()) slider->SetValue(position);
  // The band is read back from the slider, so label and needle agree on the position it holds.
  // Moving from 0.2 to 0.3 stays at 120 and returns early; 0.4 sets the label to 80.
  const int reward = RouletteReward(NeedlePosition());
  if (reward == _shownReward) return;
  _shownReward = reward;
  if (engine::Text* label = _rewardValue.Get()) label->SetText(std::to_string(reward));
}

bool UITasksRewardWindow::ClaimReward() {
  // Tested first, so a repeat press ends quietly without the warning below.
  if (_claimed) return false;
  if (!_gameplayTask || _gameplayTask->GameplayTaskState != GameplayTaskState::Completed) {
    engine::log::Warning("[TASKS] The reward window has no completed task to reward: nothing is granted");
    return false;
  }
  _claimed = true;
  return true;
}

// Call only after ClaimReward has returned true: the task pointer is used here unchecked. A
// missing service skips just its own step.
void UITasksRewardWindow::Grant(int coins, bool bigPicture) {
  const TaskID id = _gameplayTask->TaskID;
  if (_economicService) _economicService->AddPlayerCurrency(PlayerCurrencyType::Soft, coins);
  if (_gameplayTasksService) _gameplayTasksService->RewardTask(id);
  if (_analyticsService) _analyticsService->SendTaskRewardTakedEvent(id, coins);
  if (!_uiService) return;
  ShowCoinsInPlaceOfRewardWindow(_uiService, coins, bigPicture).Then([](const engine::Task<void>& done) {
    if (done.IsFaulted()) engine::log::Error("[TASKS] The coins notice could not be shown: " + done.ErrorMessage());
  });
}

void UITasksRewardWindow::TakeUsualRewardClicked(UIButton*) {
  if (!ClaimReward()) return;
  Grant(kUsualReward, false);
}

void UITasksRewardWindow::TakeMultipliedRewardClicked(UIButton*) {
  // The claim is left to the success callback: a failed ad then uses up nothing, and if the usual
  // reward was taken meanwhile, ClaimReward refuses this one.
  if (_claimed || !_advertisingService) return;
  // The prize is where the needle was at the press, wherever it has swept on by the ad's end.
  sliderLastValue = NeedlePosition();
  engine::Handle<UITasksRewardWindow> self(this);
  _advertisingService->ShowRewardAds(
      [self] {
        UITasksRewardWindow* window = self.Get();
        if (!window || !window->ClaimReward()) return;
        // A press at 0.2 pays 120, even if the needle stands at 0.9 by now.
        const int coins = RouletteReward(window->sliderLastValue);
        if (window->_analyticsService) window->_analyticsService->CoinsReceived(coins, CoinsReceivedType::Task);
        window->Grant(coins, true);
      },
      [self] {
        UITasksRewardWindow* window = self.Get();
        if (window && window->_uiService) window->_uiService->OpenWindow<UIFailedToLoadAdsWindow>();
      });
}

void UITasksRewardWindow::OnNextLevelButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadNextMissionLocation();
}

void UITasksRewardWindow::OnExitToMainMenuButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadMainMenu();
}

ENGINE_REGISTER_COMPONENT(UITasksRewardWindow, "bonebox.UITasksRewardWindow")

}  // namespace bonebox
