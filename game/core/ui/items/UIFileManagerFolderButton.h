#pragma once
// A location folder of the file manager: the location's scene name, with the number of its saves
// in parentheses when it has any, and an open folder icon for a folder with saves or a closed one
// for an empty folder. The factory calls Init.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class LocationEntity;

class UIFileManagerFolderButton : public UIHighlightedButton {
 public:
  void Init(LocationEntity* locationEntity, int savesCount);
  LocationEntity* GetLocationEntity() const { return _locationEntity; }

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_folderOpenIcons", &UIFileManagerFolderButton::_folderOpenIcons);
    f.Field("_folderCloseIcons", &UIFileManagerFolderButton::_folderCloseIcons);
    f.Field("_folderNames", &UIFileManagerFolderButton::_folderNames);
  }

 private:
  std::vector<engine::Handle<engine::Image>> _folderOpenIcons;
  std::vector<engine::Handle<engine::Image>> _folderCloseIcons;
  std::vector<engine::Handle<engine::Text>> _folderNames;
  LocationEntity* _locationEntity = nullptr;
};

}  // namespace bonebox
