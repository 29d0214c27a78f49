/*
 * Reads two vote counters, shows their shares and sends a vote once a rewarded ad has been
 * watched. Open starts Initialize without waiting for it, and Initialize binds the vote buttons
 * only after both counters have arrived. Vote then hands two callbacks to the ad service, one for
 * a watched ad and one for a failed ad. Each opens its notice first and closes this window
 * afterwards.
 */
#include "game/saves/menuwindows/UIVotingWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/core/ui/WindowsByName.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/saves/menuwindows/UIThanksForVotingWindow.h"
#include "game/saves/menuwindows/UIVotingLoadFailedWindow.h"
#include "game/saves/menuwindows/VoteShares.h"
#include "game/saves/voting/IVotingService.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

namespace {

void ShowShare(const engine::Handle<engine::Slider>& slider, const engine::Handle<engine::Text>& text,
               const VoteShare& share) {
  // Set without notifying, so showing a share does not look like the player moving the slider.
  if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(share.bar);
  if (engine::Text* label = text.Get()) label->SetText(share.text);
}

}  // namespace

void UIVotingWindow::Construct(IUIService* uiService, IVotingService* votingService,
                               IAdvertisingService* advertisingService, IAnalyticsService* analyticsService) {
  _uiService = uiService;
  _votingService = votingService;
  _advertisingService = advertisingService;
  _analyticsService = analyticsService;
}

engine::Task<void> UIVotingWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) return engine::Task<void>::Completed();
  // The task is kept so that Initialized can hand it out to whoever wants to wait for the
  // counters.
  _initialization = Initialize();
  if (_analyticsService) _analyticsService->VotingOpen();
  return UIWindow::Open(parameters);
}

// The reason is a reference held across a wait, so the caller has to keep the string alive until
// this completes, as Initialize does by awaiting it.
engine::Task<bool> UIVotingWindow::ShowFailure(const std::string& reason) {
  IUIService* ui = _uiService;
  ui->CloseWindow<UILoadingWindow>();
  co_await ui->OpenWindow<UIVotingLoadFailedWindow>(reason);
  ui->CloseWindow<UIVotingWindow>();
  co_return false;
}

engine::Task<void> UIVotingWindow::Initialize() {
  co_await engine::OwnedBy(this);  // the reads take a while: stop if the window goes meanwhile
  // Without either service the window opens with no shares and with its vote buttons unbound.
  if (!_uiService || !_votingService) co_return;
  co_await _uiService->OpenWindow<UILoadingWindow>();
  const bonebox::Vote camaro = co_await _votingService->GetVote(kCamaro);
  if (camaro.Failed) {
    co_await ShowFailure(camaro.FailedReason);
    co_return;
  }
  // The second counter is read only after the first succeeded, so at most one failure is shown.
  const bonebox::Vote aventador = co_await _votingService->GetVote(kAventador);
  if (aventador.Failed) {
    co_await ShowFailure(aventador.FailedReason);
    co_return;
  }
  _uiService->CloseWindow<UILoadingWindow>();
  const VoteSharesOfTwo shares = VoteShares(camaro.Count, aventador.Count);
  engine::log::Infof("camaro {} Aventodor {} Summ {}", camaro.Count, aventador.Count, shares.sum);
  ShowShare(_camaroSlider, _camaroText, shares.first);
  ShowShare(_aventadorSlider, _aventadorText, shares.second);
  // Bound last, so no vote can be pressed before the shares are on screen; the clearing keeps one
  // binding per button.
  _buttons.UnbindAll();
  _buttons.Bind(_camaroVoteButton, [this] { Vote(kCamaro); });
  _buttons.Bind(_aventadorVoteButton, [this] { Vote(kAventador); });
}

void UIVotingWindow::Vote(const std::string& key) {
  if (!_advertisingService || !_uiService) return;
  // The window may be gone when the ad ends: the actions use the services alone.
  IUIService* ui = _uiService;
  IVotingService* voting = _votingService;
  IAnalyticsService* analytics = _analyticsService;
  // The key is captured by value, because the callbacks outlive this call and the reference with
  // it.
  _advertisingService->ShowRewardAds(
      [ui, voting, analytics, key] {
        if (analytics) analytics->VotingPressed(key);
        if (voting) voting->SendVote(key);
        ui->OpenWindow<UIThanksForVotingWindow>().Then([ui, analytics](const engine::Task<void>&) {
          ui->CloseWindow<UIVotingWindow>();
          if (analytics) analytics->RewardWatched("Voted");
        });
      },
      [ui] {
        ui->OpenWindow<UIFailedToLoadAdsWindow>().Then([ui](const engine::Task<void>&) { ui->CloseWindow<UIVotingWindow>(); });
      });
}

void UIVotingWindow::Close() {
  // Unbinding here leaves a closed window's buttons without effect until Initialize binds them
  // again.
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIVotingWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIVotingWindow>();
}

ENGINE_REGISTER_COMPONENT(UIVotingWindow, "bonebox.UIVotingWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIVotingWindow)

}  // namespace bonebox
