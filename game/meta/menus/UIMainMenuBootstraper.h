#pragma once
// On the main-menu scene, at each entry: starts the application service (reachability poll,
// low-memory hook), reports the main-menu visit, copies the stored progress into the catalogue,
// opens the fade-in window, switches the menu camera on, opens the main menu and then closes the
// start-up's loading window. The camera stays off from the component's creation until the fade-in
// is up, so the scene never shows before its first window. While the scene runs, Escape closes
// the window on top of the menu (the menu itself stays).
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/Camera.h"
#include "game/core/ui/UIScenesBootstraper.h"

namespace bonebox {

class ApplicationService;
class IAnalyticsService;
class IUIService;
class IPersistanceDataService;

class UIMainMenuBootstraper : public UIScenesBootstraper {
 public:
  void Construct(ApplicationService* applicationService, IUIService* uiService,
                 IPersistanceDataService* persistanceDataService, IAnalyticsService* analyticsService);
  void Awake() override;
  void Bootstrap() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    UIScenesBootstraper::DeclareFields(f);
    f.Field("_camera", &UIMainMenuBootstraper::_camera);
  }

 private:
  engine::Task<void> OpenMenu();

  engine::Handle<engine::Camera> _camera;
  ApplicationService* _applicationService = nullptr;
  IUIService* _uiService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
};

}  // namespace bonebox
