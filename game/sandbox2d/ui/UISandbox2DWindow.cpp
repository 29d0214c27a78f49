/*
 * Builds the catalogue panel while the window opens and passes each clicked item's record to the
 * 2D controller. Open hides the panel, waits for its items, subscribes to its clicks, shows it and
 * picks a first tab, and only then opens the base window. Close undoes this in turn: it drops the
 * subscription before disposing the panel, then closes the base window. The coin panel, the spawn
 * panel, the analytics service and the controller may each be missing, and their steps are then
 * skipped.
 */
#include "game/sandbox2d/ui/UISandbox2DWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/installers/PlayerInstaller.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/shop/UIPlayerSoftCurrencyPanel.h"
#include "game/sandbox/ui/UISpawnPanel.h"
#include "game/sandbox2d/SandboxController2D.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UISandbox2DWindow::Construct(IUIService* uiService, IAnalyticsService* analyticsService,
                                  engine::Optional<SandboxController2D> sandboxController2D) {
  _uiService = uiService;
  _analyticsService = analyticsService;
  _sandboxController2D = sandboxController2D.Get();
}

engine::Task<void> UISandbox2DWindow::Open(const WindowParameters&) {
  // A second request while the first still builds the items is the same opening.
  if (IsOpen() || _opening) co_return;
  co_await engine::OwnedBy(this);
  _opening = true;
  if (UIPlayerSoftCurrencyPanel* coins = _playerSoftCurrencyPanel.Get()) coins->Show();
  UISpawnPanel* panel = _entitiesPanel.Get();
  if (panel) {
    panel->Hide();
    co_await panel->Init();
    // Subscribed only once the items are built; Close needs the token kept here to unsubscribe, so
    // each opening has to be paired with one Close.
    _itemClicked = panel->EntityItemClicked.Subscribe([this](UIEntityItemButton* item) { EntityItemClicked(item); });
    panel->Show();
    // Built before it was shown, the panel has no tab chosen yet: the first one opens.
    if (!panel->CurentSelectedCategory() && !panel->Categories().empty())
      panel->ActivateEntitiesContentPanel(&panel->Categories().front());
  }
  if (_analyticsService) _analyticsService->SendSpawnerWindowOpenedEvent();
  _opening = false;
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

void UISandbox2DWindow::Close() {
  if (UIPlayerSoftCurrencyPanel* coins = _playerSoftCurrencyPanel.Get()) coins->Hide();
  if (UISpawnPanel* panel = _entitiesPanel.Get()) {
    panel->EntityItemClicked.Unsubscribe(_itemClicked);
    panel->Dispose();
  }
  UIWindow::Close();
}

void UISandbox2DWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UISandbox2DWindow>(); }

// An item without a record still reaches SetSpawnObject; only a null item is dropped here.
void UISandbox2DWindow::EntityItemClicked(UIEntityItemButton* item) {
  SandboxController2D* controller = _sandboxController2D.Get();
  if (!controller) {
    engine::log::Warning("[SANDBOX 2D] This scene has no 2D controller: the pick arms nothing");
    return;
  }
  if (item) controller->SetSpawnObject(item->GetResourceEntity());
}

ENGINE_REGISTER_COMPONENT(UISandbox2DWindow, "bonebox.UISandbox2DWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UISandbox2DWindow)

}  // namespace bonebox
