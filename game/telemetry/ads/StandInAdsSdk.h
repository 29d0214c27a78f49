#pragma once
// The ads mediation SDK of this build: no network, no real ads. It initialises after a short
// delay, "loads" ads with a configurable fill rate and latency, shows a full-screen placeholder
// ad (the template "PlaceholderAdWindow") with a countdown and a close button, and raises the
// reports that a real SDK raises, in the same order. Time runs in real seconds.
//
// Tests drive it deterministically: a fill rate of 1 always fills, 0 never does, and
// FinishShowing ends the ad on screen as watched or skipped. With rewardAfterHidden the reward
// report of a watched ad comes after its hidden report, as some networks deliver them.
//
// A banner is a real strip on screen (PlaceholderBanner) at the position it was created for, on
// the background colour it was given, shown and hidden as the SDK is asked.
//
// The consent flow shows a placeholder privacy dialog (the same window, titled for it) that the
// player closes; it reports no error then. It fails, as the real one does, before the SDK has
// initialised or while another flow is showing; tests can make it fail and finish it.
#include <map>
#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/telemetry/ads/AdsMediationSdk.h"

namespace bonebox {

class PlaceholderAdWindow;
class PlaceholderBanner;

class StandInAdsSdk : public engine::Component, public AdsMediationSdk {
 public:
  static constexpr const char* kNetworkName = "StandInNetwork";
  static constexpr double kRevenuePerAd = 0.001;

  static constexpr const char* kMediationName = "StandInMediation";

  std::string MediationName() const override { return kMediationName; }
  void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  const AdsSdkConfiguration& Configuration() const override { return _configuration; }

  bool IsInterstitialReady(const std::string& unit) const override { return IsReady(unit); }
  void LoadInterstitial(const std::string& unit) override { Load(unit, InterstitialEvents); }
  void ShowInterstitial(const std::string& unit) override { Show(unit, InterstitialEvents, false); }
  bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(unit); }
  void LoadRewardedAd(const std::string& unit) override { Load(unit, RewardedEvents); }
  void ShowRewardedAd(const std::string& unit) override { Show(unit, RewardedEvents, true); }

  void ShowCmpForExistingUser(CmpCompletion completion) override;
  // Ends the consent dialog on screen as the player would, by closing it.
  void FinishConsentFlow();
  bool IsConsentFlowShowing() const { return static_cast<bool>(_cmpCompletion); }
  // The error the next consent flow reports instead of showing (none: it shows).
  void SetCmpFailure(std::optional<CmpError> error) { _cmpFailure = std::move(error); }

  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& unit, const engine::Color& color) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void StartBannerAutoRefresh(const std::string&) override {}
  void StopBannerAutoRefresh(const std::string&) override {}

  // Ends the ad on screen as the player would: watched to the end, or closed early.
  void FinishShowing(bool watchedToEnd);
  bool IsShowing() const { return _showing.active; }
  bool IsBannerShown(const std::string& unit) const;
  // The banner's strip on screen; null before CreateBanner.
  PlaceholderBanner* BannerWidget(const std::string& unit) const;

  void SetFillRate(float fillRate) { _fillRate = fillRate; }
  void SetLoadLatencySeconds(float seconds) { _loadLatencySeconds = seconds; }
  void SetInitializeDelaySeconds(float seconds) { _initializeDelaySeconds = seconds; }
  void SetAdSeconds(int seconds) { _adSeconds = seconds; }
  void SetRewardAfterHidden(bool value) { _rewardAfterHidden = value; }
  void SetShowsWindow(bool value) { _showsWindow = value; }

  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("initializeDelaySeconds", &StandInAdsSdk::_initializeDelaySeconds);
    f.Field("fillRate", &StandInAdsSdk::_fillRate);
    f.Field("loadLatencySeconds", &StandInAdsSdk::_loadLatencySeconds);
    f.Field("adSeconds", &StandInAdsSdk::_adSeconds);
    f.Field("countryCode", &StandInAdsSdk::_countryCode);
    f.Field("rewardAfterHidden", &StandInAdsSdk::_rewardAfterHidden);
    f.Field("showsWindow", &StandInAdsSdk::_showsWindow);
    f.Field("seed", &StandInAdsSdk::_seed);
  }

 private:
  struct Showing {
    bool active = false;
    bool rewarded = false;
    std::string unit;
    MediationAdInfo info;
    FullScreenAdEvents* events = nullptr;
    engine::Handle<PlaceholderAdWindow> window;
  };

  bool IsReady(const std::string& unit) const;
  void Load(const std::string& unit, FullScreenAdEvents& events);
  engine::Sequence LoadAfterLatency(std::string unit, FullScreenAdEvents* events);
  engine::Sequence InitializeAfterDelay();
  void Show(const std::string& unit, FullScreenAdEvents& events, bool rewarded);
  MediationAdInfo MakeInfo(const std::string& unit, const char* format) const;
  void OpenWindow(bool rewarded);
  // The placeholder window under the windows canvas, or null (logged) without its template.
  PlaceholderAdWindow* InstantiateWindow();
  engine::Sequence ReportCmpError(CmpCompletion completion, CmpError error);
  void EndConsentFlow(bool answered);
  void EndShowing(bool watchedToEnd);
  bool Fills();

  float _initializeDelaySeconds = 1.0f;
  float _fillRate = 1.0f;
  float _loadLatencySeconds = 0.5f;
  int _adSeconds = 5;
  std::string _countryCode = "ZZ";
  bool _rewardAfterHidden = false;
  bool _showsWindow = true;
  int _seed = 1;

  std::string _sdkKey;
  bool _initialized = false;
  bool _initializing = false;
  AdsSdkConfiguration _configuration;
  std::map<std::string, MediationAdInfo> _ready;  // loaded ads by unit
  std::map<std::string, bool> _loading;
  std::map<std::string, engine::Handle<PlaceholderBanner>> _banners;
  Showing _showing;
  CmpCompletion _cmpCompletion;
  engine::Handle<PlaceholderAdWindow> _cmpWindow;
  std::optional<CmpError> _cmpFailure;
  std::mt19937 _random;
  bool _randomSeeded = false;
};

}  // namespace bonebox
