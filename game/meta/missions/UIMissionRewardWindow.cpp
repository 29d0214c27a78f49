/*
 * Pays out one mission reward, either at once or after a rewarded ad. Both paths end in Grant,
 * which adds soft currency, opens the coins notice and then closes this window. The flag _granted
 * is shared by the two buttons and the ad callback, and whichever sets it first wins. Grant runs
 * as a task that nobody awaits, so its failures are reported through LogIfFailed.
 */
#include "game/meta/missions/UIMissionRewardWindow.h"

#include "engine/core/Task.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UICoinsPurshasedWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// Gives a task started from a plain button handler a place to report its error. The callback keeps
// only the pointer in what, so the text must outlive the task; the callers pass string literals.
void LogIfFailed(engine::Task<void> task, const char* what) {
  task.Then([what](const engine::Task<void>& done) {
    if (done.IsFaulted()) engine::log::Error(std::string("[MISSION] ") + what + ": " + done.ErrorMessage());
  });
}

}  // namespace

void UIMissionRewardWindow::Construct(LocationsService* locationsService, IUIService* uiService,
                                      IEconomicService* economicService, IAdvertisingService* advertisingService,
                                      IAnalyticsService* analyticsService) {
  _locationsService = locationsService;
  _uiService = uiService;
  _economicService = economicService;
  _advertisingService = advertisingService;
  _analyticsService = analyticsService;
}

engine::Task<void> UIMissionRewardWindow::Open(const WindowParameters&) {
  if (IsOpen()) co_return;
  _buttons.Bind(_takeUsualReward, [this] { TakeUsualRewardClicked(_takeUsualReward.Get()); });
  _buttons.Bind(_takeMultipliedReward, [this] { TakeMultipliedRewardClicked(_takeMultipliedReward.Get()); });
  co_await UIWindow::Open(WindowParameters{});
}

void UIMissionRewardWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UIMissionRewardWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIMissionRewardWindow>();
}

// The coins are added before the notice is awaited, so a notice that fails to open does not undo
// the payment. The window closes only once that await has finished.
engine::Task<void> UIMissionRewardWindow::Grant(int coins, bool bigPicture) {
  // Ties the coroutine to this window, since it touches members again after waiting for the
  // notice.
  co_await engine::OwnedBy(this);
  if (_economicService) _economicService->AddPlayerCurrency(PlayerCurrencyType::Soft, coins);
  if (_uiService) {
    co_await _uiService->OpenWindow<UICoinsPurshasedWindow>(coins, bigPicture);
    _uiService->CloseWindow<UIMissionRewardWindow>();
  }
}

void UIMissionRewardWindow::TakeUsualRewardClicked(UIButton*) {
  // One reward a window: a second press while the notice opens grants nothing more.
  if (_granted) return;
  // Set before Grant starts, because Grant can suspend while the buttons are still bound.
  _granted = true;
  LogIfFailed(Grant(kUsualReward, false), "The mission reward could not be granted");
}

// Nothing is marked as granted until the ad reports success, so a failed ad leaves both choices
// usable.
void UIMissionRewardWindow::TakeMultipliedRewardClicked(UIButton*) {
  if (_granted || !_advertisingService) return;
  // The ad may outlast the window, so the callbacks hold a handle and look the window up again
  // instead of capturing this.
  engine::Handle<UIMissionRewardWindow> self(this);
  _advertisingService->ShowRewardAds(
      [self] {
        UIMissionRewardWindow* window = self.Get();
        // Checked again because the usual reward can be taken while the ad is pending: the player
        // then keeps 200 coins, not 200 + 600 = 800.
        if (!window || window->_granted) return;
        window->_granted = true;
        if (window->_analyticsService) window->_analyticsService->CoinsReceived(kMultipliedReward, CoinsReceivedType::Task);
        LogIfFailed(window->Grant(kMultipliedReward, true), "The mission reward could not be granted");
      },
      [self] {
        UIMissionRewardWindow* window = self.Get();
        if (window && window->_uiService) window->_uiService->OpenWindow<UIFailedToLoadAdsWindow>();
      });
}

void UIMissionRewardWindow::OnNextLevelButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadNextMissionLocation();
}

void UIMissionRewardWindow::OnExitToMainMenuButtonClicked(UIButton*) {
  if (_locationsService) _locationsService->LoadMainMenu();
}

ENGINE_REGISTER_COMPONENT(UIMissionRewardWindow, "bonebox.UIMissionRewardWindow")

}  // namespace bonebox
