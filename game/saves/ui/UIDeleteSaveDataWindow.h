#pragma once
// Asks before a save is deleted (the window's parameter: the LocationSaveFile). Confirming
// deletes the save's folder and closes the window; when the folder cannot be removed the window
// stays open and says so.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"
#include "game/saves/LocationSaveFile.h"

namespace bonebox {

class IFileManagementService;
class IUIService;

class UIDeleteSaveDataWindow : public UIWindow {
 public:
  static constexpr const char* kNotDeletedNotice = "The save could not be deleted";

  void Construct(IUIService* uiService, IFileManagementService* fileManagementService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  // Whether the save was deleted (then the window is closed).
  bool DeleteButtonClicked(UIButton* uiButton);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_deleteSaveButton", &UIDeleteSaveDataWindow::_deleteSaveButton);
    f.Field("_saveName", &UIDeleteSaveDataWindow::_saveName);
    f.Field("_notice", &UIDeleteSaveDataWindow::_notice);
  }

 private:
  engine::Handle<UIButton> _deleteSaveButton;
  engine::Handle<engine::Text> _saveName;
  engine::Handle<engine::Text> _notice;
  IUIService* _uiService = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
  std::optional<LocationSaveFile> _locationSaveData;
  ButtonBindings _buttons;
};

}  // namespace bonebox
