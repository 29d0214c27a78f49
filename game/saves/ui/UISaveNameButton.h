#pragma once
// A list item standing for one location save: it keeps a copy of the save and shows the save's
// name in every name label. The factory calls Init with the save.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/saves/LocationSaveFile.h"

namespace bonebox {

class UISaveNameButton : public UIHighlightedButton {
 public:
  void Init(const LocationSaveFile& save);

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_saveNameFields", &UISaveNameButton::_saveNameFields);
  }

 protected:
  // None until Init.
  const LocationSaveFile* Save() const { return _save ? &*_save : nullptr; }

 private:
  std::vector<engine::Handle<engine::Text>> _saveNameFields;
  std::optional<LocationSaveFile> _save;
};

}  // namespace bonebox
