#pragma once
// The file manager's folders: one button per unlocked catalogue location, labelled with the
// number of its saves, built afresh each time the panel is shown.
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
class IStaticDataService;
class UIFactory;
class UIFileManagerFolderButton;
class UIButton;

class UIFileManagerFoldersPanel : public UIPanel {
 public:
  engine::Event<UIFileManagerFolderButton*> SelectedLocationFolderButtonChanged;

  void Construct(IStaticDataService* staticDataService, UIFactory* uiFactory,
                 IFileManagementService* fileManagementService);
  // Builds the buttons on later frames, then shows; does nothing while shown.
  void Show() override;
  engine::Task<void> ShowAsync();
  void Hide() override;
  void SetSelectedButton(UIFileManagerFolderButton* button);

  UIFileManagerFolderButton* SelectedButton() const { return _selectedButton; }
  const std::vector<UIFileManagerFolderButton*>& Buttons() const { return _locationButtons; }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_buttonsRoot", &UIFileManagerFoldersPanel::_buttonsRoot);
    f.Field("_noDataPanel", &UIFileManagerFoldersPanel::_noDataPanel);
    f.Field("_previewPanel", &UIFileManagerFoldersPanel::_previewPanel);
  }

 private:
  engine::Handle<engine::Transform> _buttonsRoot;
  engine::Handle<engine::GameObject> _noDataPanel;
  engine::Handle<UIFileManagerPreviewPanel> _previewPanel;
  IStaticDataService* _staticDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
  std::vector<UIFileManagerFolderButton*> _locationButtons;
  std::vector<engine::SubscriptionToken> _clicks;
  UIFileManagerFolderButton* _selectedButton = nullptr;
  bool _building = false;
};

}  // namespace bonebox
