#pragma once
// The ads mediation SDK as the advertising service and its units use it: initialisation with a
// key, per-unit loading and showing of interstitial and rewarded ads, one banner per unit, and
// the reports that come back (all on the main thread). The platform's SDK is not on this machine;
// StandInAdsSdk implements this contract.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "game/telemetry/analytics/AdInfo.h"

namespace bonebox {

// The SDK's description of one ad: what analytics read, plus the placement it was shown under.
struct MediationAdInfo : AdInfo {
  std::string Placement;
};

struct AdsSdkConfiguration {
  std::string CountryCode;
};

enum class BannerPosition { TopCenter, BottomCenter };

// Why the SDK's consent flow could not be shown.
enum class CmpErrorCode { Unspecified, IntegrationError, FormUnavailable, FormNotRequired };

inline const char* NameOf(CmpErrorCode code) {
  switch (code) {
    case CmpErrorCode::Unspecified: return "Unspecified";
    case CmpErrorCode::IntegrationError: return "IntegrationError";
    case CmpErrorCode::FormUnavailable: return "FormUnavailable";
    case CmpErrorCode::FormNotRequired: return "FormNotRequired";
  }
  return "Unspecified";
}

struct CmpError {
  CmpErrorCode Code = CmpErrorCode::Unspecified;
  std::string CmpMessage;  // the consent platform's own message
  std::string Message;
};

// Reported once per consent flow: no error when the dialog was shown and answered.
using CmpCompletion = std::function<void(const std::optional<CmpError>& error)>;

// The reports of one full-screen format, each with the ad unit identifier first.
struct FullScreenAdEvents {
  engine::Event<const std::string&, const MediationAdInfo&> Loaded;
  engine::Event<const std::string&, const std::string&> LoadFailed;  // error description
  engine::Event<const std::string&, const MediationAdInfo&> Displayed;
  engine::Event<const std::string&, const MediationAdInfo&> Clicked;
  engine::Event<const std::string&, const MediationAdInfo&> Hidden;
  engine::Event<const std::string&, const std::string&, const MediationAdInfo&> DisplayFailed;  // error
  engine::Event<const std::string&, const MediationAdInfo&> RevenuePaid;
};

class AdsMediationSdk {
 public:
  virtual ~AdsMediationSdk() = default;

  // Raised once, when the SDK has initialised.
  engine::Event<const AdsSdkConfiguration&> SdkInitialized;
  FullScreenAdEvents InterstitialEvents;
  FullScreenAdEvents RewardedEvents;
  // Unit, reward label, amount, ad.
  engine::Event<const std::string&, const std::string&, int, const MediationAdInfo&> RewardReceived;
  engine::Event<const std::string&, const MediationAdInfo&> BannerRevenuePaid;

  // How the attribution service names this mediation service in revenue reports.
  virtual std::string MediationName() const = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual const AdsSdkConfiguration& Configuration() const = 0;

  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;

  // The consent dialog for users who had the app before it asked (main thread, reported later).
  virtual void ShowCmpForExistingUser(CmpCompletion completion) = 0;

  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, const engine::Color& color) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void StartBannerAutoRefresh(const std::string& unit) = 0;
  virtual void StopBannerAutoRefresh(const std::string& unit) = 0;
};

}  // namespace bonebox
