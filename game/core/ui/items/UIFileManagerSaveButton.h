#pragma once
// A save in the file manager's list of one folder: the save's name in every name label. The
// factory calls Init with the save.
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/items/SaveFileRef.h"

namespace engine {
class Text;
}

namespace bonebox {

class UIFileManagerSaveButton : public UIHighlightedButton {
 public:
  void Init(const LocationSaveFile& locationSaveFile);
  // None until Init.
  const LocationSaveFile* GetLocationSaveFile() const { return _locationSaveFile.get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_saveNameFields", &UIFileManagerSaveButton::_saveNameFields);
  }

 private:
  std::vector<engine::Handle<engine::Text>> _saveNameFields;
  SaveFileRef _locationSaveFile;
};

}  // namespace bonebox
