/*
 * Fills one line of the dialog with its name, its kind and the matching icon.
 */
#include "game/saves/ui/UIFileDialogEntry.h"

#include <utility>

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIFileDialogEntry::Init(std::string name, bool isFolder, const std::string& caption) {
  _name = std::move(name);
  _isFolder = isFolder;
  // The parameter was moved from above, so the fallback reads _name.
  items::SetTexts(_nameFields, caption.empty() ? _name : caption);
  items::SetShown(_folderIcon, isFolder);
  items::SetShown(_fileIcon, !isFolder);
}

ENGINE_REGISTER_COMPONENT(UIFileDialogEntry, "bonebox.UIFileDialogEntry")

}  // namespace bonebox
