/*
 * Asks the player for consent to data collection and passes the answer on. Start() reads the
 * stored preference; without consent it opens the window asynchronously, and PanelOpened
 * subscribes to its buttons and its closing. Accept() stores the answer, closes the window, then
 * starts analytics and raises the consent event. `_panelRequested` covers the time from the
 * request to ForgetPanel, so a second window is not requested meanwhile. Players with consent
 * already stored go on to the ads SDK's own flow instead.
 */
#include "game/core/consent/GDRP.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/consent/ExternalBrowser.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIConsentWindow.h"
#include "game/telemetry/ads/AdsMediationSdk.h"
#include "game/telemetry/ads/DataCollectionConsent.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

// Must run before Start(). The optional services may be null, and each use below checks for that.
void GDRP::Construct(engine::Preferences* preferences, engine::Optional<IUIService> uiService,
                     engine::Optional<IAnalyticsService> analyticsService, engine::Optional<AdsMediationSdk> adsSdk,
                     engine::Optional<ApplicationService> application) {
  _preferences = preferences;
  _application = application.Get();
  _uiService = uiService.Get();
  _analyticsService = analyticsService.Get();
  _adsSdk = adsSdk.Get();
}

void GDRP::Start() {
  // For a new player the window is still unanswered when this returns, so `_accept` is false and
  // the SDK's flow waits for a later start.
  ShowGDPR();
  // An existing user, who consented before the SDK asked, sees its consent flow once.
  if (_accept) LoadAndShowCmpFlow();
}

void GDRP::OnDestroy() {
  // The window outlives this component when its scene goes first: stop listening to it.
  ForgetPanel();
}

void GDRP::ShowGDPR() {
  // Any non-zero value counts as consent; a missing key reads as 0.
  if (_preferences && _preferences->GetInt(prefs::Gdpr, 0) != 0) {
    _accept = true;
    engine::log::Info("GDPR accepted!");
    return;
  }
  engine::log::Info("GDPR not accept!");
  if (_panelRequested) return;  // already open or opening
  if (_application && _application->ConsentPostponed()) return;  // "Not now": asked at the next launch
  if (!_uiService) {
    engine::log::Error("[GDPR] No window service: the consent window cannot be shown");
    return;
  }
  // Set before the window opens, so another call during the opening stops at the guard above.
  _panelRequested = true;
  // The component may be destroyed while the window is opening. The continuation therefore holds a
  // handle and checks it, not a raw `this`.
  engine::Handle<GDRP> self(this);
  IUIService* uiService = _uiService;
  uiService->OpenWindow<UIConsentWindow>().Then([self, uiService](const engine::Task<void>& opened) {
    GDRP* gdrp = self.Get();
    if (opened.IsFaulted()) {
      engine::log::Error("[GDPR] The consent window could not be opened: " + opened.ErrorMessage());
      // Clearing the flag lets a later ShowGDPR() try again; left set, it would block the window
      // for the life of this component.
      if (gdrp) gdrp->_panelRequested = false;
      return;
    }
    if (!gdrp) return;
    // Registered by now, so this completes at once.
    engine::Task<UIWindow*> window = uiService->GetWindow<UIConsentWindow>();
    auto* panel = window.IsCompletedSuccessfully() ? dynamic_cast<UIConsentWindow*>(window.Result()) : nullptr;
    if (!panel) {
      gdrp->_panelRequested = false;
      return;
    }
    gdrp->PanelOpened(panel);
  });
}

void GDRP::PanelOpened(UIConsentWindow* panel) {
  // Already listening to this window: subscribing again would handle each click twice.
  if (_panel.Get() == panel) return;
  ForgetPanel();
  // ForgetPanel() has just cleared the flag, so it is set again for the window now being adopted.
  _panelRequested = true;
  _panel = panel;
  // The handlers capture a raw `this`, so they must be unsubscribed before the component goes;
  // OnDestroy() does that through ForgetPanel().
  _panelClosed = panel->WindowClosed.Subscribe([this](UIWindow*) {
    // Closing without accepting means "not now". Accept() also closes the window, but sets
    // `_accept` first, so an acceptance is not recorded as a postponement.
    if (!_accept && _application) _application->PostponeConsent();
    ForgetPanel();
  });
  // A missing accept button is logged, since consent could not be given from the window; the two
  // link buttons are simply skipped when absent.
  if (UIButton* button = panel->acceptButton()) {
    _acceptButton = button;
    _acceptClicked = button->ButtonClicked.Subscribe([this](UIButton* pressed) { AcceptButtonClicked(pressed); });
  } else {
    engine::log::Error("[GDPR] The consent window has no accept button");
  }
  if (UIButton* button = panel->privacyButton()) {
    _privacyButton = button;
    _privacyClicked = button->ButtonClicked.Subscribe([this](UIButton*) { OpenPrivacy(); });
  }
  if (UIButton* button = panel->termsButton()) {
    _termsButton = button;
    _termsClicked = button->ButtonClicked.Subscribe([this](UIButton*) { OpenTerms(); });
  }
}

// Drops the subscriptions and returns to the state with no window. The handles are checked because
// the window or its buttons may already be gone, and calling this with nothing open only resets
// empty fields, so the overlapping calls from closing, accepting and destruction do no harm.
void GDRP::ForgetPanel() {
  if (UIButton* button = _acceptButton.Get()) button->ButtonClicked.Unsubscribe(_acceptClicked);
  if (UIButton* button = _privacyButton.Get()) button->ButtonClicked.Unsubscribe(_privacyClicked);
  if (UIButton* button = _termsButton.Get()) button->ButtonClicked.Unsubscribe(_termsClicked);
  if (UIConsentWindow* panel = _panel.Get()) panel->WindowClosed.Unsubscribe(_panelClosed);
  _acceptButton = nullptr;
  _privacyButton = nullptr;
  _termsButton = nullptr;
  _panel = nullptr;
  _acceptClicked = _privacyClicked = _termsClicked = _panelClosed = {};
  _panelRequested = false;
}

void GDRP::AcceptButtonClicked(UIButton* uiButton) {
  // Unsubscribed before accepting, so a second click on the same button does not run Accept()
  // again.
  if (uiButton) uiButton->ButtonClicked.Unsubscribe(_acceptClicked);
  _acceptClicked = {};
  Accept();
}

void GDRP::Accept() {
  if (_preferences) {
    _preferences->SetInt(prefs::Gdpr, 1);
    // Saved at once: the consent must not be lost to a crash, and nothing asks twice.
    _preferences->Save();
  }
  // Must precede CloseWindow: the closing handler reads `_accept` to tell an acceptance from "not
  // now".
  _accept = true;
  engine::log::Info("[GDPR] Consent to data collection given");
  if (_uiService) _uiService->CloseWindow<UIConsentWindow>();
  ForgetPanel();
  // Analytics and the listeners start last, when the consent is already stored for them to find.
  if (_analyticsService) _analyticsService->Init();
  DataCollectionConsentGiven().Raise();
}

void GDRP::LoadAndShowCmpFlow() {
  if (_preferences && _preferences->GetInt(prefs::Cmp, 0) != 0) {
    _accept = true;
    return;
  }
  // Nothing is stored here, so a later run that has the SDK can still show the flow.
  if (!_adsSdk) {
    engine::log::Info("[CMP] No ads SDK in this run: its consent flow is not shown");
    return;
  }
  _accept = false;
  // The SDK may answer after the scene has gone, so the callback reaches the component through a
  // handle and drops the answer if it no longer exists.
  _adsSdk->ShowCmpForExistingUser([self = engine::Handle<GDRP>(this)](const std::optional<CmpError>& error) {
    if (GDRP* gdrp = self.Get()) gdrp->CmpFlowCompleted(error);
  });
}

// On an error the preference stays unset, which is what makes the next start offer the flow again.
void GDRP::CmpFlowCompleted(const std::optional<CmpError>& error) {
  if (error) {
    engine::log::Warning(std::string("[CMP] The CMP alert ERROR! ") + NameOf(error->Code) + " " + error->CmpMessage +
                         " " + error->Message);
    return;
  }
  engine::log::Info("[CMP] The CMP alert was shown successfully!");
  if (_preferences) {
    _preferences->SetInt(prefs::Cmp, 1);
    _preferences->Save();  // shown once: a crash must not bring it back
  }
}

void GDRP::OpenPrivacy() { OpenLink("privacy policy", _privacyUrl); }

void GDRP::OpenTerms() { OpenLink("terms", _termsUrl); }

// `what` only words the log line. The addresses are serialized fields and can differ from the
// defaults, so OpenInBrowser() checks them at each click; a refusal is logged as a warning and the
// game carries on.
void GDRP::OpenLink(const char* what, const std::string& url) {
  engine::Status opened = OpenInBrowser(url);
  if (opened) engine::log::Info(std::string("[GDPR] Opened the ") + what + ": " + url);
  else engine::log::Warning(std::string("[GDPR] Could not open the ") + what + ": " + opened.error());
}

std::string GDRP::getBetween(const std::string& strSource, const std::string& strStart, const std::string& strEnd) {
  const std::size_t start = strSource.find(strStart);
  if (start == std::string::npos) return {};
  const std::size_t from = start + strStart.size();
  // The search begins after the start marker, so an earlier end marker is ignored: in "]x[y]" with
  // "[" and "]", the start is 2, `from` is 3 and the end is 4, giving "y".
  const std::size_t end = strSource.find(strEnd, from);
  if (end == std::string::npos) return {};
  return strSource.substr(from, end - from);
}

ENGINE_REGISTER_COMPONENT(GDRP, "bonebox.GDRP")

}  // namespace bonebox
