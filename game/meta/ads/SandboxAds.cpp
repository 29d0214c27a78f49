/*
 * Runs the offer schedule as a loop around one event. CountDown raises _timerEnd, TimerEnded picks
 * the next step from the state, and in the last state it opens the window, whose answer starts the
 * next countdown. The subscription exists only between OnEnable and OnDisable, so a countdown has
 * to end while the component is enabled to have an effect.
 */
#include "game/meta/ads/SandboxAds.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/IPlayer.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/ads/UIDisableAdsWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

void SandboxAds::Construct(engine::Optional<IPlayer>, IUIService* uiService, IAdvertisingService* advertisingService) {
  _uiService = uiService;
  _advertisingService = advertisingService;
}

void SandboxAds::OnEnable() { _timerEndHandler = _timerEnd.Subscribe([this] { TimerEnded(); }); }

void SandboxAds::OnDisable() {
  _timerEnd.Unsubscribe(_timerEndHandler);
  _timerEndHandler = {};
  if (_adsTimer) StopSequence(_adsTimer);
  _adsTimer = {};
  if (_windowOpening) StopSequence(_windowOpening);
  _windowOpening = {};
  StopListeningToWindow();
}

void SandboxAds::StartTimer(int seconds) {
  if (_adsTimer) StopSequence(_adsTimer);
  _adsTimer = StartSequence(CountDown(seconds));
}

// Whole real seconds: the schedule follows the player's clock, not a slowed game.
engine::Sequence SandboxAds::CountDown(int seconds) {
  co_await engine::WaitForSecondsRealtime(static_cast<float>(seconds));
  // Cleared before the event is raised, because the handler may start the next countdown.
  // Otherwise StartTimer would stop the sequence that is still running here, and clearing
  // afterwards would lose the new handle.
  _adsTimer = {};
  _timerEnd.Raise();
}

void SandboxAds::TimerEnded() {
  switch (_curentAdsState) {
    case AdsState::First:
      StartSecondTimer();
      _curentAdsState = AdsState::Second;
      break;
    case AdsState::Second:
      StartShortTimer();
      _curentAdsState = AdsState::Third;
      break;
    case AdsState::Third:
      // Third is the last state, so each later countdown ends here as well. The check keeps a
      // second window from being requested while one is still opening.
      if (!_windowOpening) _windowOpening = StartSequence(ShowRewardWindow());
      break;
  }
}

engine::Sequence SandboxAds::ShowRewardWindow() {
  if (!_uiService) co_return;
  IUIService* ui = _uiService;
  co_await ui->OpenWindow<UIDisableAdsWindow>();
  UIWindow* opened = co_await ui->GetWindow<UIDisableAdsWindow>();
  // Cleared before the checks below, so that an early return still lets the next countdown open
  // the window.
  _windowOpening = {};
  auto* window = dynamic_cast<UIDisableAdsWindow*>(opened);
  if (!window || !window->IsOpen()) co_return;
  // Lets go of an earlier window first, as _window and _adsViewed hold just one subscription.
  StopListeningToWindow();
  _window = window;
  _adsViewed = window->AdsViewed.Subscribe([this](bool watched) {
    StopListeningToWindow();
    if (watched) StartLongTimer();
    else StartShortTimer();
  });
}

void SandboxAds::StopListeningToWindow() {
  if (UIDisableAdsWindow* window = _window.Get()) window->AdsViewed.Unsubscribe(_adsViewed);
  _window = nullptr;
  _adsViewed = {};
}

ENGINE_REGISTER_COMPONENT(SandboxAds, "bonebox.SandboxAds")

}  // namespace bonebox
