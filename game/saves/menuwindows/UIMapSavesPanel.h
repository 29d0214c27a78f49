#pragma once
// The workshop's list: one entry per published map save, in listing order, fetched afresh each
// time the panel shows. While the manifest is fetched the waiting mark shows; an empty listing
// (offline, or nothing fetched) shows the failed and no-data marks instead. The first entry is
// selected after every build; a hide and a new show while a listing is still under way leave only
// the latest listing's entries.
//
// Play loads the entry's map: the save its download returned, or for a map already on the device
// the local save of its name. A save that cannot be read, or whose location the catalogue does
// not know, shows the damaged-file notice and loads nothing, so the player never waits on a
// loading screen that leads nowhere. The location's load closes every window but the loading one.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class AdaptiveGridCellSize;
class IFileManagementService;
class IStaticDataService;
class IUIService;
class IWorkshopService;
class LocationsService;
class UIFactory;
class UIMapSaveButton;

class UIMapSavesPanel : public UIPanel {
 public:
  void Construct(engine::Optional<IStaticDataService> staticDataService, UIFactory* uiFactory,
                 engine::Optional<IWorkshopService> workshopService,
                 engine::Optional<IFileManagementService> fileManagementService, LocationsService* locationsService,
                 IUIService* uiService);

  // Completes once the listing is built and the panel shown; nothing when it is shown already.
  engine::Task<void> ShowAsync();
  void Show() override { ShowAsync(); }
  void Hide() override;
  void OnDestroy() override;

  // Completes when the press has handed over to the location's load, or has been refused.
  engine::Task<void> Play(UIMapSaveButton* entry);

  const std::vector<engine::Handle<UIMapSaveButton>>& MapSaveButtons() const { return _mapSaveButtons; }
  UIMapSaveButton* SelectedButton() const { return _selectedMapButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_UILocationButtonsRoot", &UIMapSavesPanel::_UILocationButtonsRoot);
    f.Field("_adaptiveGridCellSize", &UIMapSavesPanel::_adaptiveGridCellSize);
    f.Field("_waitingForResponce", &UIMapSavesPanel::_waitingForResponce);
    f.Field("_loadingFailed", &UIMapSavesPanel::_loadingFailed);
    f.Field("_noData", &UIMapSavesPanel::_noData);
    f.Field("_fileDamagedPanel", &UIMapSavesPanel::_fileDamagedPanel);
  }

 private:
  void RemoveEntries();
  void Select(UIMapSaveButton* entry);
  void Remove(UIMapSaveButton* entry);

  engine::Handle<engine::Transform> _UILocationButtonsRoot;
  engine::Handle<AdaptiveGridCellSize> _adaptiveGridCellSize;
  engine::Handle<engine::GameObject> _waitingForResponce;
  engine::Handle<engine::GameObject> _loadingFailed;
  engine::Handle<engine::GameObject> _noData;
  engine::Handle<engine::GameObject> _fileDamagedPanel;
  std::vector<engine::Handle<UIMapSaveButton>> _mapSaveButtons;
  engine::Handle<UIMapSaveButton> _selectedMapButton;
  IStaticDataService* _staticDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
  IWorkshopService* _workshopService = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  // Each listing's number: a listing overtaken by a hide stops building.
  unsigned _listing = 0;
};

}  // namespace bonebox
