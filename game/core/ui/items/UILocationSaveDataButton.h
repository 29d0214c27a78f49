#pragma once
// A location save in the load window's list: the save's name in every name label. The factory
// calls Init with the save.
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/items/SaveFileRef.h"

namespace engine {
class Text;
}

namespace bonebox {

class UILocationSaveDataButton : public UIHighlightedButton {
 public:
  void Init(const LocationSaveFile& locationSave);
  // None until Init.
  const LocationSaveFile* LocationSave() const { return _locationSave.get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_saveNameFields", &UILocationSaveDataButton::_saveNameFields);
  }

 private:
  std::vector<engine::Handle<engine::Text>> _saveNameFields;
  SaveFileRef _locationSave;
};

}  // namespace bonebox
