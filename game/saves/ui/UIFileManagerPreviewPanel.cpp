/*
 * Shows the icon, text and buttons that fit the state, and turns button presses into the panel's
 * events while they are bound, from Show to Hide.
 */
#include "game/saves/ui/UIFileManagerPreviewPanel.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIFileManagerPreviewPanel::SetState(FileManagerPreviewState state) {
  _state = state;
  const bool folder = state == FileManagerPreviewState::Folder;
  const bool save = state == FileManagerPreviewState::LocationSaveFile;
  const bool none = state == FileManagerPreviewState::NoData;
  items::SetText(_text, folder ? "FOLDER" : save ? "MAP SAVE FILE" : "NO DATA");
  items::SetShown(_notFoundIcon, none);
  items::SetShown(_fileIcon, save);
  items::SetShown(_folderIcon, folder);
  // NoData hides all three buttons, as neither flag is set then.
  items::SetShown(_openButton, folder);
  items::SetShown(_exportButton, save);
  items::SetShown(_deleteButton, save);
}

void UIFileManagerPreviewPanel::Show() {
  // Clears earlier bindings, so that a second Show without a Hide between does not leave each
  // button bound twice.
  _buttons.UnbindAll();
  _buttons.Bind(_openButton, [this] { OpenButtonPressed.Raise(); });
  _buttons.Bind(_exportButton, [this] { ExportButtonPressed.Raise(); });
  _buttons.Bind(_deleteButton, [this] { DeleteButtonPressed.Raise(); });
  UIPanel::Show();
}

void UIFileManagerPreviewPanel::Hide() {
  _buttons.UnbindAll();
  UIPanel::Hide();
}

ENGINE_REGISTER_COMPONENT(UIFileManagerPreviewPanel, "bonebox.UIFileManagerPreviewPanel")

}  // namespace bonebox
