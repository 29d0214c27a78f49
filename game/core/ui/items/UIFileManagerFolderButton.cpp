/*
 * Labels a folder button with its location and save count, and picks its icons by whether that
 * count is zero.
 */
#include "game/core/ui/items/UIFileManagerFolderButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIFileManagerFolderButton::Init(LocationEntity* locationEntity, int savesCount) {
  _locationEntity = locationEntity;
  if (!locationEntity) return;
  std::string name = locationEntity->SceneName;
  // A scene named Yard with 3 saves reads "Yard (3)"; with 0 saves it stays "Yard".
  if (savesCount > 0) name += " (" + std::to_string(savesCount) + ")";
  items::SetTexts(_folderNames, name);
  for (const auto& icon : _folderOpenIcons) items::SetShown(icon, savesCount > 0);
  for (const auto& icon : _folderCloseIcons) items::SetShown(icon, savesCount == 0);
}

ENGINE_REGISTER_COMPONENT(UIFileManagerFolderButton, "bonebox.UIFileManagerFolderButton")

}  // namespace bonebox
