/*
 * Holds one state and reports button presses as events without acting on them; the work is left to
 * the subscribers. SetState changes what is visible, while Show and Hide attach and detach the
 * buttons.
 */
#pragma once
// The file manager's description of what is selected (a folder, a save, or nothing) with the
// actions that fit it: open a folder, export or delete a save.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

enum class FileManagerPreviewState : int32_t { Folder = 0, LocationSaveFile = 1, NoData = 2 };

class UIFileManagerPreviewPanel : public UIPanel {
 public:
  // The events carry no argument, so a subscriber has to know for itself which folder or save is
  // selected.
  engine::Event<> OpenButtonPressed;
  engine::Event<> ExportButtonPressed;
  engine::Event<> DeleteButtonPressed;

  // Updates the visuals at once and raises no event.
  void SetState(FileManagerPreviewState state);
  FileManagerPreviewState State() const { return _state; }
  void Show() override;
  void Hide() override;

  // _state and _buttons are not declared here, as they are set at run time.
  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_fileIcon", &UIFileManagerPreviewPanel::_fileIcon);
    f.Field("_folderIcon", &UIFileManagerPreviewPanel::_folderIcon);
    f.Field("_notFoundIcon", &UIFileManagerPreviewPanel::_notFoundIcon);
    f.Field("_openButton", &UIFileManagerPreviewPanel::_openButton);
    f.Field("_exportButton", &UIFileManagerPreviewPanel::_exportButton);
    f.Field("_deleteButton", &UIFileManagerPreviewPanel::_deleteButton);
    f.Field("_text", &UIFileManagerPreviewPanel::_text);
  }

 private:
  engine::Handle<engine::GameObject> _fileIcon;
  engine::Handle<engine::GameObject> _folderIcon;
  engine::Handle<engine::GameObject> _notFoundIcon;
  engine::Handle<UIButton> _openButton;
  engine::Handle<UIButton> _exportButton;
  engine::Handle<UIButton> _deleteButton;
  engine::Handle<engine::Text> _text;
  // Only SetState touches the icons and the text; this starting value is not applied to them by
  // itself.
  FileManagerPreviewState _state = FileManagerPreviewState::NoData;
  ButtonBindings _buttons;
};

}  // namespace bonebox
