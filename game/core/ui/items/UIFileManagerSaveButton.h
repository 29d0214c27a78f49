#pragma once
// A save in the file manager's list of one folder: the save's name in every name label.
#include "game/core/ui/items/UISaveNameButton.h"

namespace bonebox {

class UIFileManagerSaveButton : public UISaveNameButton {
 public:
  // None until Init.
  const LocationSaveFile* GetLocationSaveFile() const { return Save(); }
};

}  // namespace bonebox
