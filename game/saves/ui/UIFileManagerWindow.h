#pragma once
// The location saves on the device as a file browser shows them: a folder per unlocked location,
// the saves inside a folder, and a preview panel with the actions for what is selected (open a
// folder, export a save as a zip, delete a save after a confirmation). The import button lets the
// player pick a zip or a save file in the game's file dialog, asks before the import replaces a
// save of the same name, and shows the imported save, selected, in its location's folder as soon
// as the import is done.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIWindow.h"
#include "game/saves/LocationSaveFile.h"

namespace bonebox {

class IAnalyticsService;
class IFileManagementService;
class IStaticDataService;
class IUIService;
class UIFactory;
class UIFileManagerFoldersPanel;
class UIFileManagerFolderButton;
class UIFileManagerPreviewPanel;
class UIFileManagerSavesPanel;

class UIFileManagerWindow : public UIWindow {
 public:
  static constexpr const char* kUnknownLocationNotice = "The imported save's location is not in the game";

  void Construct(IUIService* uiService, IAnalyticsService* analyticsService, IStaticDataService* staticDataService,
                 UIFactory* uiFactory, IFileManagementService* fileManagementService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void ShowFoldersView();
  void ShowSavesView();
  void ImportButtonClicked();
  // Imports the picked file, after asking when it would replace a save of the same name.
  engine::Task<void> ImportPicked(std::string path);
  // Shows what the file service imported (none: nothing was picked, or the file was refused).
  engine::Task<void> ShowImported(std::optional<LocationSaveFile> imported);
  void ExportButtonClicked();
  engine::Task<void> DeleteButtonClicked();

  UIFileManagerFoldersPanel* FoldersPanel() const { return _foldersPanel.Get(); }
  UIFileManagerSavesPanel* SavesPanel() const { return _savesPanel.Get(); }
  UIFileManagerPreviewPanel* PreviewPanel() const { return _fileDataPreviewPanel.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_fileDataPreviewPanel", &UIFileManagerWindow::_fileDataPreviewPanel);
    f.Field("_foldersPanel", &UIFileManagerWindow::_foldersPanel);
    f.Field("_savesPanel", &UIFileManagerWindow::_savesPanel);
    f.Field("_importButton", &UIFileManagerWindow::_importButton);
    f.Field("_backButton", &UIFileManagerWindow::_backButton);
    f.Field("_folderName", &UIFileManagerWindow::_folderName);
    f.Field("_notice", &UIFileManagerWindow::_notice);
  }

 private:
  void ShowNotice(const std::string& text);

  engine::Handle<UIFileManagerPreviewPanel> _fileDataPreviewPanel;
  engine::Handle<UIFileManagerFoldersPanel> _foldersPanel;
  engine::Handle<UIFileManagerSavesPanel> _savesPanel;
  engine::Handle<UIHighlightedButton> _importButton;
  engine::Handle<UIHighlightedButton> _backButton;
  engine::Handle<engine::Text> _folderName;
  engine::Handle<engine::Text> _notice;
  IUIService* _uiService = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
  ButtonBindings _buttons;
  engine::SubscriptionToken _open, _export, _delete, _folderSelected;
};

}  // namespace bonebox
