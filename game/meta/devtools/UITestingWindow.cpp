/*
 * Connects the buttons and the two switches when the window opens and disconnects them when it
 * closes or is destroyed. A button click goes through BindAction to one member function of the
 * testing service. The workshop switch goes to the same service, while the statistics switch acts
 * directly on the overlay object. The listeners capture the window, so they must be gone before it
 * is.
 */
#include "game/meta/devtools/UITestingWindow.h"

#if !defined(BONEBOX_RELEASE)
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/ITestingService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/core/testing/FPScount.h"
#include "game/saves/workshop/IWorkshopService.h"

namespace bonebox {

void UITestingWindow::Construct(ITestingService* testingService, IUIService* uiService,
                                engine::Optional<IWorkshopService> workshopService) {
  _testingService = testingService;
  _uiService = uiService;
  // Null when the workshop service is absent; Open then shows the switch as off.
  _workshopService = workshopService.Get();
}

// The member pointer is copied into the callback, while the service is read at the time of the
// click.
void UITestingWindow::BindAction(const engine::Handle<UIButton>& button, void (ITestingService::*action)()) {
  _buttons.Bind(button, [this, action] {
    if (_testingService) (_testingService->*action)();
  });
}

engine::Task<void> UITestingWindow::Open(const WindowParameters& parameters) {
  // Opening an open window must not rebind the buttons or set the switches again.
  if (IsOpen()) return engine::Task<void>::Completed();
  _buttons.UnbindAll();
  BindAction(_dropAll, &ITestingService::DropAllData);
  BindAction(_resetInterCD, &ITestingService::ResetInterCD);
  BindAction(_resetAdsCD, &ITestingService::ResetAdsCD);
  BindAction(_resetTasks, &ITestingService::ResetTasks);
  BindAction(_get100000Money, &ITestingService::Get100000Money);
  BindAction(_resetMoney, &ITestingService::ResetMoney);
  BindAction(_resetShop, &ITestingService::ResetAllLockedItems);
  BindAction(_reloadLocation, &ITestingService::ReloadLocation);
  BindAction(_clearLocationSaves, &ITestingService::ClearLocationSaves);
  BindAction(_openAllLockedByAdsItems, &ITestingService::OpenAllLockedItems);

  // Any earlier listeners go first: once their tokens are overwritten below, they could no longer
  // be removed.
  UnbindToggles();
  if (engine::Toggle* workshop = _testingWorkshopToggle.Get())
    _workshopChanged = workshop->onValueChanged.AddListener([this](bool on) { TestingToggleChanged(on); });
  if (engine::Toggle* stats = _statsToggle.Get()) {
    _statsChanged = stats->onValueChanged.AddListener([this](bool on) { Toggle(on); });
    // The listener hears only later changes, so the overlay is matched to the switch at once.
    // Opening the window with the switch off therefore hides an overlay that was showing.
    Toggle(stats->isOn());
  }
  // The switch shows the workshop's mode as it is; passing that on to the service changes nothing.
  if (engine::Toggle* workshop = _testingWorkshopToggle.Get())
    workshop->SetIsOn(_workshopService && _workshopService->TestMode());
  return UIWindow::Open(parameters);
}

void UITestingWindow::Close() {
  _buttons.UnbindAll();
  UnbindToggles();
  UIWindow::Close();
}

// Covers a window destroyed without Close, whose listeners would otherwise keep pointing to it.
void UITestingWindow::OnDestroy() {
  _buttons.UnbindAll();
  UnbindToggles();
}

// Also runs when no listener is attached, as on the first Open or after Close; the tokens are then
// empty.
void UITestingWindow::UnbindToggles() {
  if (engine::Toggle* stats = _statsToggle.Get()) stats->onValueChanged.RemoveListener(_statsChanged);
  if (engine::Toggle* workshop = _testingWorkshopToggle.Get()) workshop->onValueChanged.RemoveListener(_workshopChanged);
  _statsChanged = {};
  _workshopChanged = {};
}

void UITestingWindow::Toggle(bool on) {
  // The overlay is an object of its own, usually hidden: look among inactive objects too.
  if (FPScount* counter = engine::Engine::Current().FindObjectOfType<FPScount>(true)) counter->gameObject().SetActive(on);
}

void UITestingWindow::TestingToggleChanged(bool on) {
  if (_testingService) _testingService->SetWorkshopTestMode(on);
}

void UITestingWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UITestingWindow>();
}

ENGINE_REGISTER_COMPONENT(UITestingWindow, "bonebox.UITestingWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UITestingWindow)

}  // namespace bonebox
#endif
