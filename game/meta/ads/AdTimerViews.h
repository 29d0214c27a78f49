#pragma once
// Labels that follow one of the advertising service's countdowns while they are enabled: the
// ad-free period left (UIDisableAdsTimerView) or the interstitial cooldown left
// (UIInterTimerView), written as "m:s", or "RDY" at 0.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace bonebox {

class IAdvertisingService;

class AdTimerView : public engine::Component {
 public:
  void Construct(IAdvertisingService* advertisingService) { _advertisingService = advertisingService; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_timer", &AdTimerView::_timer);
  }

 protected:
  virtual engine::Event<int>& Countdown(IAdvertisingService& ads) const = 0;
  virtual int SecondsLeft(const IAdvertisingService& ads) const = 0;

 private:
  void ShowTime(int seconds);

  engine::Handle<engine::Text> _timer;
  IAdvertisingService* _advertisingService = nullptr;
  engine::SubscriptionToken _changed;
};

class UIDisableAdsTimerView : public AdTimerView {
 protected:
  engine::Event<int>& Countdown(IAdvertisingService& ads) const override;
  int SecondsLeft(const IAdvertisingService& ads) const override;
};

class UIInterTimerView : public AdTimerView {
 protected:
  engine::Event<int>& Countdown(IAdvertisingService& ads) const override;
  int SecondsLeft(const IAdvertisingService& ads) const override;
};

}  // namespace bonebox
