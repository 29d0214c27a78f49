#pragma once
// The working advertising service, a component on the composition root's object. It starts the
// ads mediation SDK and the first interstitial cooldown when it starts, builds its three units
// once the SDK reports itself initialised, keeps the interstitial cooldown and the ad-free period
// as real-time countdowns that announce every second, compensates the cooldown for time spent
// without focus, and reloads ads when the connection returns.
//
// The SDK key and unit identifiers come from the settings asset (`_settings`), never from code.
// Time away is measured on a 64-bit clock that keeps counting while the device sleeps; a regained
// focus with no recorded loss counts as forever away and drops a running cooldown to 0.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/serialization/FieldCodec.h"
#include "game/telemetry/ads/AdsMediationSdk.h"
#include "game/telemetry/ads/AdsSettings.h"
#include "game/telemetry/ads/AttributionSdk.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

class ApplicationService;
class IAnalyticsService;
class Interstitial;
class Rewarded;
class Banner;

class AdvertisingService : public engine::Component, public IAdvertisingService {
 public:
  static constexpr int FIRST_INTER_CD = 300;
  static constexpr int REGULAR_INTER_CD = 240;
  static constexpr int DISABLE_ADS_CD = 1200;
  static constexpr float kBannerDelaySeconds = 1.0f;

  void Construct(IAnalyticsService* analyticsService, ApplicationService* applicationService);

  bool IsInitialized() const override { return _isInitialized; }
  bool AdsDisabled() const override { return _adsDisabled; }
  int AdsDisabledTimer() const override { return _adsDisabledTimer; }
  int InterstitialTimer() const override { return _interstitialTimer; }
  bool ReadyToShowInter() const override;
  void ShowRewardAds(std::function<void()> afterRewardAction, std::function<void()> afterFailedAction) override;
  void ShowInterstitialAds(std::function<void()> afterInterstitialAction) override;
  void ShowBannerAds() override;
  void HideBannerAds() override;
  void DisableAds(bool forever) override;
  void DropInterCooldown() override;
  void DropDisableAdsCooldown() override;

  bool AdsBlocked() const { return _adsBlocked; }
  void SetAdsBlocked(bool blocked) { _adsBlocked = blocked; }
  int lastInterTimer() const { return lastInterTimer_; }
  bool IsInterstitialCooldownRunning() const { return static_cast<bool>(WaitingInterstitial); }
  Rewarded* rewarded() const { return _rewarded.Get(); }
  Interstitial* interstitial() const { return _interstitial.Get(); }
  Banner* banner() const { return _banner.Get(); }

  // Tests and other platforms: the SDK, the settings, and the clock of time away (nanoseconds).
  void SetSdk(AdsMediationSdk* sdk) { _sdk = sdk; }
  void SetAttribution(AttributionSdk* attribution) { _attribution = attribution; }
  void SetSettings(const AdsKeys& settings) { _ownSettings = settings; _hasOwnSettings = true; }
  void SetClock(std::function<int64_t()> nowNanoseconds) { _clock = std::move(nowNanoseconds); }

  void Start() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_sdk", &AdvertisingService::_sdk);
    f.Field("_settings", &AdvertisingService::_settings);
    f.Field("_attribution", &AdvertisingService::_attribution);
    f.Field("_rewarded", &AdvertisingService::_rewarded);
    f.Field("_interstitial", &AdvertisingService::_interstitial);
    f.Field("_banner", &AdvertisingService::_banner);
    f.Field("AdsBlocked", &AdvertisingService::_adsBlocked);
  }

 private:
  const AdsKeys& Settings() const;
  void ReactOnSdkInitialized(const AdsSdkConfiguration& configuration);
  void ReactOnApplicationPaused(bool paused);
  void ReactOnInternetConnectionChanged(bool connected);
  void ReactOnRevenuePaid(const std::string& unit, const MediationAdInfo& info);
  void StartInterstitialCooldown(int seconds);
  void RestartInterstitialCooldown();
  void StopInterstitialCooldown();
  engine::Sequence ShowInterstitialAfterTime(int time);
  engine::Sequence EnableAdsAfterTime(int time);
  engine::Sequence ShowBannerAfterDelay();
  void Unsubscribe();
  int64_t Now() const;

  engine::Handle<AdsMediationSdk> _sdk;
  engine::AssetRef<AdsSettings> _settings;
  engine::Handle<AttributionSdk> _attribution;
  AdsKeys _ownSettings;
  bool _hasOwnSettings = false;
  engine::Handle<Rewarded> _rewarded;
  engine::Handle<Interstitial> _interstitial;
  engine::Handle<Banner> _banner;
  bool _adsBlocked = false;

  bool _isInitialized = false;
  bool _adsDisabled = false;
  int _adsDisabledTimer = 0;
  int _interstitialTimer = 0;
  int lastInterTimer_ = FIRST_INTER_CD;
  engine::SequenceHandle WaitingInterstitial;
  engine::SequenceHandle EnablingAds;
  bool _hasStoredTime = false;  // none: the earliest representable time
  int64_t _storedTime = 0;
  std::function<int64_t()> _clock;

  IAnalyticsService* _analyticsService = nullptr;
  engine::Handle<ApplicationService> _applicationService;
  engine::Handle<AdsMediationSdk> _subscribedSdk;
  engine::SubscriptionToken _sdkInitialized, _bannerRevenue, _interRevenue, _rewardedRevenue, _paused, _connection;
};

}  // namespace bonebox
