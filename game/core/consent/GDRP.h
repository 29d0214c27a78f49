#pragma once
// The player's consent to data collection, kept in the preference "gdpr" (1 once accepted).
//
// When the component starts (in the main menu) with no consent stored, it opens the consent
// window (UIConsentWindow); "Not now" closes it and leaves the decision open, so the window comes
// back at the next start. Accepting stores and saves the consent at once and starts the
// analytics back ends, which refuse to start without it, and tells every other service that waits
// for it (DataCollectionConsentGiven: the attribution service): no data leaves the device before
// the player has said yes. No other request is made: the country of the device is not looked up,
// everyone is asked.
//
// A player who had already consented (an existing user) is shown the ads SDK's own consent flow
// once, at a main-menu start: "cmp" = 1 once it was shown without error; an error is logged and
// the flow is offered again at the next start.
//
// The privacy policy and the terms open in the desktop browser (ExternalBrowser), https only.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class AdsMediationSdk;
struct CmpError;
class IAnalyticsService;
class IUIService;
class UIButton;
class UIConsentWindow;
class ApplicationService;

class GDRP : public engine::Component {
 public:
  static constexpr const char* kDefaultPrivacyUrl = "https://bonebox.example.com/privacy";
  static constexpr const char* kDefaultTermsUrl = "https://bonebox.example.com/terms";

  void Construct(engine::Preferences* preferences, engine::Optional<IUIService> uiService,
                 engine::Optional<IAnalyticsService> analyticsService, engine::Optional<AdsMediationSdk> adsSdk,
                 engine::Optional<ApplicationService> application = {});

  // Asks at each main-menu visit until the player answers, unless they put it off in this run.
  void Start() override;
  void OnDestroy() override;

  // With consent stored: remembers it. Without: opens the consent window and listens to it.
  void ShowGDPR();
  void AcceptButtonClicked(UIButton* uiButton);
  // Stores and saves the consent, closes the window, starts the analytics back ends.
  void Accept();
  void OpenPrivacy();
  void OpenTerms();
  // With "cmp" stored: remembers the consent. Without: asks the ads SDK for its consent flow.
  void LoadAndShowCmpFlow();

  // The text between the first `strStart` and the next `strEnd` after it; "" when either is missing.
  static std::string getBetween(const std::string& strSource, const std::string& strStart, const std::string& strEnd);

  bool accepted() const { return _accept; }
  const std::string& privacyUrl() const { return _privacyUrl; }
  const std::string& termsUrl() const { return _termsUrl; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("privacyUrl", &GDRP::_privacyUrl);
    f.Field("termsUrl", &GDRP::_termsUrl);
  }

 private:
  void PanelOpened(UIConsentWindow* panel);
  void CmpFlowCompleted(const std::optional<CmpError>& error);
  void ForgetPanel();
  static void OpenLink(const char* what, const std::string& url);

  std::string _privacyUrl = kDefaultPrivacyUrl;
  std::string _termsUrl = kDefaultTermsUrl;
  engine::Preferences* _preferences = nullptr;
  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  AdsMediationSdk* _adsSdk = nullptr;
  ApplicationService* _application = nullptr;
  bool _accept = false;

  // The open consent window (panelGDPR) and what this component listens to on it.
  bool _panelRequested = false;
  engine::Handle<UIConsentWindow> _panel;
  engine::Handle<UIButton> _acceptButton;
  engine::Handle<UIButton> _privacyButton;
  engine::Handle<UIButton> _termsButton;
  engine::SubscriptionToken _acceptClicked;
  engine::SubscriptionToken _privacyClicked;
  engine::SubscriptionToken _termsClicked;
  engine::SubscriptionToken _panelClosed;
};

}  // namespace bonebox
