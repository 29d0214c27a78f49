#pragma once
// The catalogue window of the flat sandbox: the spawn panel and the coin count. An item clicked
// in the spawn panel arms the 2D spawner with its record (a locked one too: its preview shows
// the locked material and a release places nothing); the player then places it by touch.
//
// The spawn panel here has no 3D sandbox behind it: it is built without one, so its spawner and
// destroyer calls do nothing, and the window drives the 2D controller instead. Opening sends
// the spawner-window event once; closing disposes the panel's items, and a pick made just
// before closing stays armed.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAnalyticsService;
class IUIService;
class SandboxController2D;
class UIEntityItemButton;
class UIPlayerSoftCurrencyPanel;
class UISpawnPanel;

class UISandbox2DWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAnalyticsService* analyticsService,
                 engine::Optional<SandboxController2D> sandboxController2D);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void EntityItemClicked(UIEntityItemButton* item);

  UISpawnPanel* EntitiesPanel() const { return _entitiesPanel.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("EntitiesPanel", &UISandbox2DWindow::_entitiesPanel);
    f.Field("PlayerSoftCurrencyPanel", &UISandbox2DWindow::_playerSoftCurrencyPanel);
  }

 private:
  engine::Handle<UISpawnPanel> _entitiesPanel;
  engine::Handle<UIPlayerSoftCurrencyPanel> _playerSoftCurrencyPanel;

  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  engine::Handle<SandboxController2D> _sandboxController2D;
  engine::SubscriptionToken _itemClicked;
  bool _opening = false;
};

}  // namespace bonebox
