#pragma once
// The offer of an ad-free period for one rewarded ad. The player leaves it by one of its two
// buttons: DisableAds asks for the ad and closes the window at once (the ad-free period and the
// window that counts it down come with the reward, the "cannot play" notice with a failure);
// KeepAds closes it, and asks for an interstitial afterwards when the window was opened with the
// parameter true. KeepAds stays hidden for the first 2 s of game time so that the offer is read.
//
// The outcome of the ad arrives after this window is gone, so both outcome actions use only the
// services.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAdvertisingService;
class IAnalyticsService;
class IUIService;

class UIDisableAdsWindow : public UIWindow {
 public:
  static constexpr float kKeepAdsDelaySeconds = 2.0f;

  // Raised when the player leaves by a button: true for the ad, false for keeping ads.
  engine::Event<bool> AdsViewed;

  void Construct(IUIService* uiService, IAdvertisingService* iAdvertisingService, IAnalyticsService* analyticsService);

  // parameters[0], when it is a bool and true: an interstitial follows when the player keeps ads.
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  // The framework's close button, where a template has one, keeps ads.
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  bool showInterAfterClose = false;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("DisableAds", &UIDisableAdsWindow::DisableAds);
    f.Field("KeepAds", &UIDisableAdsWindow::KeepAds);
  }

  engine::Handle<UIButton> DisableAds;
  engine::Handle<UIButton> KeepAds;

 private:
  void KeepAdsClicked();
  void DisableAdsClicked();
  engine::Sequence ShowKeepAdsLater();
  // The outcomes of the ad: the window is gone by then, so they take the services alone.
  static void ApplyDisableAds(IUIService* ui, IAdvertisingService* ads, IAnalyticsService* analytics);
  static void RejectDisableAds(IUIService* ui);

  IUIService* _uiService = nullptr;
  IAdvertisingService* _iAdvertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
  engine::SequenceHandle _keepAdsDelay;
};

}  // namespace bonebox
