#pragma once
// On the main-menu scene: copies the stored progress into the catalogue, opens the main menu and
// then closes the loading window.
#include "game/core/ui/UIScenesBootstraper.h"

namespace bonebox {

class IUIService;
class IPersistanceDataService;

class UIMainMenuBootstraper : public UIScenesBootstraper {
 public:
  void Construct(IUIService* uiService, IPersistanceDataService* persistanceDataService);
  void Bootstrap() override;

 private:
  IUIService* _uiService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
};

}  // namespace bonebox
