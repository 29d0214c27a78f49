#pragma once
// Offers the ad-free window on a schedule once its first timer has been started: 180 s, 60 s,
// 60 s, then the window; after each answer 1200 s (the player watched the ad) or 60 s (kept ads),
// then the window again, for as long as the component stays enabled. Nothing opens until
// StartFirstTimer is called, and the game does not call it yet: a sandbox scene that wants the
// schedule starts it.
//
// Disabling stops the running countdown and lets go of a window it is waiting on, keeping the
// state. At most one countdown runs: starting a timer replaces the running one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/di/Dependencies.h"

namespace bonebox {

class IAdvertisingService;
class IPlayer;
class IUIService;
class UIDisableAdsWindow;

class SandboxAds : public engine::Component {
 public:
  static constexpr int FIRST_ADS_TIMER = 180;
  static constexpr int SECOND_ADS_TIMER = 60;
  static constexpr int SHORT_ADS_TIMER = 60;
  static constexpr int LONG_ADS_TIMER = 1200;

  enum class AdsState { First = 0, Second = 1, Third = 2 };

  // The player is asked for by the scene's container and not kept.
  void Construct(engine::Optional<IPlayer> player, IUIService* uiService, IAdvertisingService* advertisingService);

  void StartFirstTimer() { StartTimer(FIRST_ADS_TIMER); }
  void StartSecondTimer() { StartTimer(SECOND_ADS_TIMER); }
  void StartShortTimer() { StartTimer(SHORT_ADS_TIMER); }
  void StartLongTimer() { StartTimer(LONG_ADS_TIMER); }

  AdsState CurrentState() const { return _curentAdsState; }
  bool IsCounting() const { return static_cast<bool>(_adsTimer); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  void StartTimer(int seconds);
  engine::Sequence CountDown(int seconds);
  void TimerEnded();
  engine::Sequence ShowRewardWindow();
  void StopListeningToWindow();

  AdsState _curentAdsState = AdsState::First;
  engine::SequenceHandle _adsTimer;
  engine::Event<> _timerEnd;
  engine::SubscriptionToken _timerEndHandler;
  engine::SequenceHandle _windowOpening;
  engine::Handle<UIDisableAdsWindow> _window;
  engine::SubscriptionToken _adsViewed;
  IUIService* _uiService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
};

}  // namespace bonebox
