#pragma once
// One line of the game's file dialog: a folder or a file, by name, shown under its caption (the
// name itself unless the dialog knows a better one, such as the location a saves folder holds).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class UIFileDialogEntry : public UIHighlightedButton {
 public:
  void Init(std::string name, bool isFolder, const std::string& caption = {});
  const std::string& Name() const { return _name; }
  bool IsFolder() const { return _isFolder; }

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_nameFields", &UIFileDialogEntry::_nameFields);
    f.Field("_folderIcon", &UIFileDialogEntry::_folderIcon);
    f.Field("_fileIcon", &UIFileDialogEntry::_fileIcon);
  }

 private:
  std::vector<engine::Handle<engine::Text>> _nameFields;
  engine::Handle<engine::GameObject> _folderIcon;
  engine::Handle<engine::GameObject> _fileIcon;
  std::string _name;
  bool _isFolder = false;
};

}  // namespace bonebox
