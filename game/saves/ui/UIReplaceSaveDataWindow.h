#pragma once
// Asks before an import replaces a save of the same name (the window's parameter: the save that
// would be replaced). Either button closes it; it deletes and writes nothing itself: whoever
// opened it reads whether the player confirmed once it has closed.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"
#include "game/saves/LocationSaveFile.h"

namespace bonebox {

class IFileManagementService;
class IUIService;

class UIReplaceSaveDataWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IFileManagementService* fileManagementService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  // The replace button (named like the delete confirmation's): confirms and closes.
  void DeleteButtonClicked(UIButton* uiButton);

  // Whether the window was closed by its replace button.
  bool Confirmed() const { return _confirmed; }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_replaceSaveButton", &UIReplaceSaveDataWindow::_replaceSaveButton);
    f.Field("_saveName", &UIReplaceSaveDataWindow::_saveName);
  }

 private:
  engine::Handle<UIButton> _replaceSaveButton;
  engine::Handle<engine::Text> _saveName;
  IUIService* _uiService = nullptr;
  std::optional<LocationSaveFile> _locationSaveData;
  bool _confirmed = false;
  ButtonBindings _buttons;
};

}  // namespace bonebox
