/*
 * Runs an endless hide-and-show sequence from enable to disable. Activate resets the scale, binds
 * the button and starts the grow, spin and pulse tweens; Deactivate unbinds the button and
 * shrinks, and the shrink's completion hides the objects and ends the looping tweens. A click
 * calls Deactivate too, while the sequence keeps its own time.
 */
#include "game/meta/shop/UICatchCoinButtonAnimator.h"

#include "engine/serialization/Registration.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UICoinsPurshasedWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

constexpr float kGrowSeconds = 0.3f;
constexpr float kSmallScale = 0.1f;
constexpr float kSpinSeconds = 3;
constexpr float kPulseSeconds = 1;
constexpr float kPulseScale = 1.1f;

}  // namespace

void UICatchCoinButtonAnimator::Construct(IUIService* uiService, IEconomicService* economicService,
                                          IAdvertisingService* advertisingService, IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _economicService = economicService;
  _advertisingService = advertisingService;
  _analyticsService = analyticsService;
}

void UICatchCoinButtonAnimator::OnEnable() {
  _cycle = StartSequence(Cycle());
  // The cycle begins with its hidden wait, so whatever the scene shows at first is shrunk away
  // here.
  Deactivate();
}

void UICatchCoinButtonAnimator::OnDisable() {
  StopSequence(_cycle);
  Deactivate();
  // Cut the shrink short, so the hiding that would follow it never runs.
  engine::TweenManager::Current().KillAll(transform());
}

engine::Sequence UICatchCoinButtonAnimator::Cycle() {
  for (;;) {
    co_await engine::WaitForSecondsRealtime(kHiddenSeconds);
    Activate();
    // A click doesn't cut this wait short. Clicked 4 s in, the button hides, the remaining 6 s run
    // out, Deactivate runs again without harm, and 30 more seconds pass: 36 s between the click
    // and the next showing.
    co_await engine::WaitForSecondsRealtime(kShownSeconds);
    Deactivate();
  }
}

void UICatchCoinButtonAnimator::SetShown(bool shown) {
  if (engine::Transform* root = Root.Get()) root->gameObject().SetActive(shown);
  if (engine::Transform* image = Image.Get()) image->gameObject().SetActive(shown);
}

void UICatchCoinButtonAnimator::Activate() {
  engine::TweenManager& tweens = engine::TweenManager::Current();
  transform().SetLocalScale(engine::Vector3(kSmallScale));
  // Finishes a shrink still under way, which runs its hiding step now. This must come before the
  // grow tween and SetShown(true) below, or that late step would hide the button again and kill
  // the new spin and pulse.
  tweens.CompleteAll(transform());
  engine::Scale(transform(), engine::Vector3(1), kGrowSeconds).SetUpdate(engine::TweenUpdate::Independent);
  // Clears the old binding first, so calling Activate twice still leaves one handler per click.
  _buttons.UnbindAll();
  _buttons.Bind(Button, [this] { CatchCoinButtonClicked(); });
  SetShown(true);
  if (engine::Transform* root = Root.Get()) {
    const engine::Vector3 euler = root->localEulerAngles();
    // Each loop adds another 360 degrees to the last, at an even 360 / 3 = 120 degrees per second,
    // so the turn has no jump or pause between loops.
    engine::LocalRotate(*root, euler + engine::Vector3(0, 0, 360), kSpinSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetUpdate(engine::TweenUpdate::Independent);
  }
  if (engine::Transform* image = Image.Get())
    engine::Scale(*image, engine::Vector3(kPulseScale), kPulseSeconds)
        .SetEase(engine::Ease::Flash)
        .SetLoops(-1)
        .SetUpdate(engine::TweenUpdate::Independent);
}

void UICatchCoinButtonAnimator::Deactivate() {
  // Unbound at once rather than after the shrink, so a second click during those 0.3 s asks for no
  // second ad.
  _buttons.UnbindAll();
  // The shrink may finish after this component is gone, so its completion goes through a handle
  // and checks it.
  engine::Handle<UICatchCoinButtonAnimator> self(this);
  engine::Scale(transform(), engine::Vector3(kSmallScale), kGrowSeconds)
      .SetUpdate(engine::TweenUpdate::Independent)
      .OnComplete([self] {
        UICatchCoinButtonAnimator* live = self.Get();
        if (!live) return;
        live->SetShown(false);
        engine::TweenManager& tweens = engine::TweenManager::Current();
        // The spin and pulse loop without end (-1), so they run until killed here.
        if (engine::Transform* root = live->Root.Get()) tweens.KillAll(*root);
        if (engine::Transform* image = live->Image.Get()) tweens.KillAll(*image);
      });
}

void UICatchCoinButtonAnimator::CatchCoinButtonClicked() {
  // The ad's outcome may come after this component is gone, so the actions copy the service
  // pointers and leave this out.
  IUIService* ui = _uiService;
  IEconomicService* economy = _economicService;
  if (_advertisingService && ui)
    _advertisingService->ShowRewardAds(
        [ui, economy] {
          if (economy) economy->AddPlayerCurrency(PlayerCurrencyType::Soft, kCoins);
          ui->OpenWindow<UICoinsPurshasedWindow>(kCoins, true);
        },
        [ui] { ui->OpenWindow<UIFailedToLoadAdsWindow>(); });
  if (_analyticsService) _analyticsService->CoinsReceived(kCoins, CoinsReceivedType::PopUp);
  Deactivate();
}

ENGINE_REGISTER_COMPONENT(UICatchCoinButtonAnimator, "bonebox.UICatchCoinButtonAnimator")

}  // namespace bonebox
