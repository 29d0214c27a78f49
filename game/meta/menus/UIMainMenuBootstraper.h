#pragma once
// On the main-menu scene, at each entry: starts the application service (reachability poll,
// low-memory hook), reports the main-menu visit, copies the stored progress into the catalogue,
// opens the main menu and then closes the loading window.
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
  void Bootstrap() override;

 private:
  ApplicationService* _applicationService = nullptr;
  IUIService* _uiService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
};

}  // namespace bonebox
