#pragma once
// Lists the saves of one location (the window's parameter: the location's ID) as buttons beside
// a preview of the chosen one, whose load button enters the location with that save. The
// automatic save, when there is one, is on top and chosen first. The new-game button enters the
// location with nothing restored: a location once saved can always be started fresh.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"
#include "game/saves/LocationSaveFile.h"

namespace bonebox {

class IAnalyticsService;
class IFileManagementService;
class IStaticDataService;
class IUIService;
class LocationsService;
class UIFactory;
class UILocationSaveDataButton;
class UISavePreviewPanel;

class UILoadLocationWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAnalyticsService* analyticsService, IStaticDataService* staticDataService,
                 UIFactory* uiFactory, IFileManagementService* fileManagementService,
                 LocationsService* locationsService);

  // Parameter 0: the location's ID (a std::string). The list fills on later frames.
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void Release();
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  engine::Task<void> Init(std::vector<LocationSaveFile> saves);
  void DataButtonClicked(UIButton* button);
  // Closes every window and loads the location without a save; false when there is none to load.
  bool NewGameButtonClicked();

  const std::string& LocationID() const { return _locationID; }
  const std::vector<UILocationSaveDataButton*>& DataButtons() const { return _dataButtons; }
  UILocationSaveDataButton* SelectedSaveButton() const { return _selectedSaveButton; }
  // Completes when the list is filled.
  const engine::Task<void>& Filling() const { return _filling; }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_savePreviewWindow", &UILoadLocationWindow::_savePreviewWindow);
    f.Field("_buttonsRoot", &UILoadLocationWindow::_buttonsRoot);
    f.Field("_savesNotFoundRoot", &UILoadLocationWindow::_savesNotFoundRoot);
    f.Field("_newGameButton", &UILoadLocationWindow::_newGameButton);
  }

 private:
  void Select(UILocationSaveDataButton* button);

  engine::Handle<UISavePreviewPanel> _savePreviewWindow;
  engine::Handle<engine::Transform> _buttonsRoot;
  engine::Handle<engine::GameObject> _savesNotFoundRoot;
  engine::Handle<UIButton> _newGameButton;
  IUIService* _uiService = nullptr;
  UIFactory* _uiFactory = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
  LocationsService* _locationsService = nullptr;
  ButtonBindings _buttons;
  std::vector<UILocationSaveDataButton*> _dataButtons;
  std::vector<engine::SubscriptionToken> _clicks;  // one per button, in the same order
  UILocationSaveDataButton* _selectedSaveButton = nullptr;
  std::string _locationID;
  engine::Task<void> _filling = engine::Task<void>::Completed();
};

}  // namespace bonebox
