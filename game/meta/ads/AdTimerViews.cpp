/*
 * Keeps a label in step with a countdown of the advertising service. The base class handles
 * subscribing, unsubscribing and writing, and asks its subclass for the event to follow and the
 * value to start from. Both answers must belong to the same countdown, or the label would jump at
 * the first report.
 */
#include "game/meta/ads/AdTimerViews.h"

#include "engine/serialization/Registration.h"
#include "game/meta/ads/AdTimeText.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

void AdTimerView::OnEnable() {
  if (!_advertisingService) return;
  _changed = Countdown(*_advertisingService).Subscribe([this](int left) { ShowTime(left); });
  // The event only brings later values, so the current one is written at once instead of leaving
  // old text until the next report.
  ShowTime(SecondsLeft(*_advertisingService));
}

void AdTimerView::OnDisable() {
  // Countdown has to return the same event as in OnEnable, because the token belongs to that one.
  if (_advertisingService) Countdown(*_advertisingService).Unsubscribe(_changed);
  _changed = {};
}

void AdTimerView::ShowTime(int seconds) {
  if (engine::Text* timer = _timer.Get()) timer->SetText(AdTimerLabelText(seconds));
}

engine::Event<int>& UIDisableAdsTimerView::Countdown(IAdvertisingService& ads) const {
  return ads.EnableAdsTimerCounterChanged;
}
int UIDisableAdsTimerView::SecondsLeft(const IAdvertisingService& ads) const { return ads.AdsDisabledTimer(); }

engine::Event<int>& UIInterTimerView::Countdown(IAdvertisingService& ads) const {
  return ads.InterstitialTimerCounterChanged;
}
int UIInterTimerView::SecondsLeft(const IAdvertisingService& ads) const { return ads.InterstitialTimer(); }

ENGINE_REGISTER_COMPONENT(UIDisableAdsTimerView, "bonebox.UIDisableAdsTimerView")
ENGINE_REGISTER_COMPONENT(UIInterTimerView, "bonebox.UIInterTimerView")

}  // namespace bonebox
