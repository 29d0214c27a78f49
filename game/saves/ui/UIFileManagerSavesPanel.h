#pragma once
// The saves of one folder (a catalogue location) in the file manager, rebuilt from the disk each
// time the panel is shown; the first is selected.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/core/ui/UIPanel.h"
#include "game/saves/ui/UIFileManagerPreviewPanel.h"

namespace bonebox {

class IFileManagementService;
class LocationEntity;
class UIFactory;
class UIFileManagerSaveButton;

class UIFileManagerSavesPanel : public UIPanel {
 public:
  engine::Event<UIFileManagerSaveButton*> SelectedLocationSaveButtonChanged;

  void Construct(IFileManagementService* fileManagementService, UIFactory* uiFactory);
  void Init(LocationEntity* locationEntity) { _locationEntity = locationEntity; }
  LocationEntity* Location() const { return _locationEntity; }
  // Builds the buttons on later frames, selects the first and shows; does nothing while shown.
  void Show() override;
  engine::Task<void> ShowAsync();
  void Hide() override;
  // Shows and updates the selection and the preview.
  engine::Task<void> Resresh() { return ShowAsync(); }
  void SetSelectedButton(UIFileManagerSaveButton* button);
  void SetSelectedButtonBySaveName(const std::string& saveName);

  UIFileManagerSaveButton* SelectedButton() const { return _selectedButton; }
  const std::vector<UIFileManagerSaveButton*>& Buttons() const { return _saveFileButtons; }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_buttonsRoot", &UIFileManagerSavesPanel::_buttonsRoot);
    f.Field("_noDataPanel", &UIFileManagerSavesPanel::_noDataPanel);
    f.Field("_previewPanel", &UIFileManagerSavesPanel::_previewPanel);
  }

 private:
  // The preview, the selection and the no-data object after the buttons are built.
  void UpdateSelection();

  engine::Handle<engine::Transform> _buttonsRoot;
  engine::Handle<engine::GameObject> _noDataPanel;
  engine::Handle<UIFileManagerPreviewPanel> _previewPanel;
  IFileManagementService* _fileManagementService = nullptr;
  UIFactory* _uiFactory = nullptr;
  LocationEntity* _locationEntity = nullptr;
  std::vector<UIFileManagerSaveButton*> _saveFileButtons;
  std::vector<engine::SubscriptionToken> _clicks;
  UIFileManagerSaveButton* _selectedButton = nullptr;
  bool _building = false;
};

}  // namespace bonebox
