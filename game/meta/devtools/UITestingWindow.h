#pragma once
// The developers' testing window: one button per testing-service action (ad timers, tasks and
// currency reset, the catalogue unlocked or locked again, the location reloaded, the saves
// cleared, everything dropped), the switch of the workshop's test collection and the switch of
// the frame-rate counter overlay. The buttons only ask the testing service; the window keeps no
// state of its own.
//
// Developer builds only: a release build has neither this window nor the service it drives, and
// its testing button is never shown.
#if !defined(BONEBOX_RELEASE)
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/ui/Button.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class ITestingService;
class IUIService;
class IWorkshopService;

class UITestingWindow : public UIWindow {
 public:
  void Construct(ITestingService* testingService, IUIService* uiService,
                 engine::Optional<IWorkshopService> workshopService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnDestroy() override;

  // Shows or hides the frame-rate counter overlay, wherever it is and whether or not it is shown.
  void Toggle(bool on);
  void TestingToggleChanged(bool on);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_dropAll", &UITestingWindow::_dropAll);
    f.Field("_resetInterCD", &UITestingWindow::_resetInterCD);
    f.Field("_resetAdsCD", &UITestingWindow::_resetAdsCD);
    f.Field("_resetTasks", &UITestingWindow::_resetTasks);
    f.Field("_get100000Money", &UITestingWindow::_get100000Money);
    f.Field("_resetMoney", &UITestingWindow::_resetMoney);
    f.Field("_resetShop", &UITestingWindow::_resetShop);
    f.Field("_reloadLocation", &UITestingWindow::_reloadLocation);
    f.Field("_clearLocationSaves", &UITestingWindow::_clearLocationSaves);
    f.Field("_openAllLockedByAdsItems", &UITestingWindow::_openAllLockedByAdsItems);
    f.Field("_statsToggle", &UITestingWindow::_statsToggle);
    f.Field("_testingWorkshopToggle", &UITestingWindow::_testingWorkshopToggle);
  }

 private:
  void BindAction(const engine::Handle<UIButton>& button, void (ITestingService::*action)());
  void UnbindToggles();

  engine::Handle<UIButton> _dropAll;
  engine::Handle<UIButton> _resetInterCD;
  engine::Handle<UIButton> _resetAdsCD;
  engine::Handle<UIButton> _resetTasks;
  engine::Handle<UIButton> _get100000Money;
  engine::Handle<UIButton> _resetMoney;
  engine::Handle<UIButton> _resetShop;
  engine::Handle<UIButton> _reloadLocation;
  engine::Handle<UIButton> _clearLocationSaves;
  engine::Handle<UIButton> _openAllLockedByAdsItems;
  engine::Handle<engine::Toggle> _statsToggle;
  engine::Handle<engine::Toggle> _testingWorkshopToggle;
  ITestingService* _testingService = nullptr;
  IUIService* _uiService = nullptr;
  IWorkshopService* _workshopService = nullptr;
  ButtonBindings _buttons;
  engine::SubscriptionToken _statsChanged;
  engine::SubscriptionToken _workshopChanged;
};

}  // namespace bonebox
#endif
