/*
 * Runs the main menu from opening to closing: Open starts the banner, binds the buttons and shows
 * the version panel, and Close takes the same three down again. Between the two, each click goes
 * to a handler that asks the UI or application service to act. The services are optional: every
 * handler checks its pointer, and without it the click does nothing.
 */
#include "game/meta/menus/UIMainMenuWindow.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/meta/menus/UIGameSettingsWindow.h"
#include "game/meta/menus/UIThanksForSupportDev.h"
#include "game/meta/menus/UIVotingBanner.h"
#include "game/meta/shop/UIShopWindow.h"
#include "game/meta/wardrobe/UIWardrobeWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

namespace {

// Bind is given handles to the base button type, so a highlighted button is passed on through its
// pointer. An empty handle passes on a null pointer.
engine::Handle<UIButton> AsButton(const engine::Handle<UIHighlightedButton>& button) {
  return engine::Handle<UIButton>(button.Get());
}

}  // namespace

void UIMainMenuWindow::Construct(ApplicationService* applicationService, IUIService* uiService,
                                 IAdvertisingService* advertisingService) {
  _applicationService = applicationService;
  _uiService = uiService;
  _advertisingService = advertisingService;
}

engine::Task<void> UIMainMenuWindow::Open(const WindowParameters& parameters) {
  // Opening an open menu returns a finished task at once, before the banner is activated or a
  // button bound a second time.
  if (IsOpen()) return engine::Task<void>::Completed();
  if (UIVotingBanner* banner = _votingBanner.Get()) banner->Activate();
  // Starts from an empty set, so that one click runs its handler once even if earlier bindings are
  // still there.
  _buttons.UnbindAll();
  _buttons.Bind(AsButton(_playButton), [this] { OnPlayButtonClicked(); });
  _buttons.Bind(AsButton(_gameModesButton), [this] { OnGameModesButtonClicked(); });
  _buttons.Bind(AsButton(_fileManagerButton), [this] { OnFileManagerButtonClicked(); });
  _buttons.Bind(AsButton(_wardrobeButton), [this] { OnAppearanceButtonClicked(); });
  _buttons.Bind(AsButton(_settingsButton), [this] { OnSettingsButtonClicked(); });
  _buttons.Bind(AsButton(_shopButton), [this] { ShopButtonClicked(); });
  _buttons.Bind(AsButton(_workshopButton), [this] { WorkshopButtonClicked(); });
  _buttons.Bind(AsButton(_quitButton), [this] { QuitButtonClicked(); });
  _buttons.Bind(_supportDevButton, [this] { OnSupportDevButtonClicked(); });
  // The button is hidden when the service is missing as well as when Test() is false.
  if (UIButton* testing = _testingButton.Get())
    testing->gameObject().SetActive(_applicationService && _applicationService->Test());
  if (UIPanel* version = _versionPanel.Get()) version->Show();
  // The caller waits on the base's task; by this point the buttons are bound and the banner is
  // active.
  return UIWindow::Open(parameters);
}

void UIMainMenuWindow::Close() {
  if (UIVotingBanner* banner = _votingBanner.Get()) banner->Deactivate();
  // The bound lambdas hold this window's pointer, so they are dropped as part of closing.
  _buttons.UnbindAll();
  if (UIPanel* version = _versionPanel.Get()) version->Hide();
  UIWindow::Close();
}

void UIMainMenuWindow::OnPlayButtonClicked() {
  if (_uiService) OpenWindowByName(*_uiService, kLocationSelectionWindow);
}

void UIMainMenuWindow::OnGameModesButtonClicked() {
  if (_uiService) OpenWindowByName(*_uiService, kGameModeSelectionWindow);
}

void UIMainMenuWindow::OnFileManagerButtonClicked() {
  if (_uiService) OpenWindowByName(*_uiService, kFileManagerWindow);
}

engine::Task<void> UIMainMenuWindow::OnAppearanceButtonClicked() {
  // The menu is destroyed below: the rest runs on the service alone.
  IUIService* ui = _uiService;
  if (!ui) co_return;
  // The menu is closed only after the wardrobe's opening has been awaited, so one window is up
  // before the other goes. Closing first would leave a gap with neither.
  co_await ui->OpenWindow<UIWardrobeWindow>();
  ui->CloseWindow<UIMainMenuWindow>();
}

void UIMainMenuWindow::OnSettingsButtonClicked() {
  // The returned task is not awaited and the menu is not closed, so it remains underneath the
  // settings.
  if (_uiService) _uiService->OpenWindow<UIGameSettingsWindow>();
}

void UIMainMenuWindow::ShopButtonClicked() {
  if (_uiService) _uiService->OpenWindow<UIShopWindow>();
}

void UIMainMenuWindow::WorkshopButtonClicked() {
  if (_uiService) OpenWindowByName(*_uiService, kWorkshopWindow);
}

void UIMainMenuWindow::QuitButtonClicked() {
  if (_applicationService) _applicationService->QuitGame();
}

// The opening is not awaited: the ad is requested as soon as OpenWindow returns its task. The two
// services are checked separately, so the ad is requested even without a UI service, and the
// window opens even without the ads service.
void UIMainMenuWindow::OnSupportDevButtonClicked() {
  if (_uiService) _uiService->OpenWindow<UIThanksForSupportDev>();
  // Nothing is granted either way; the actions are empty but present, so the ads service never
  // calls an empty action.
  if (_advertisingService) _advertisingService->ShowRewardAds([] {}, [] {});
}

ENGINE_REGISTER_COMPONENT(UIMainMenuWindow, "bonebox.UIMainMenuWindow")

}  // namespace bonebox
