#pragma once
// A location save in the load window's list: the save's name in every name label.
#include "game/core/ui/items/UISaveNameButton.h"

namespace bonebox {

class UILocationSaveDataButton : public UISaveNameButton {
 public:
  // None until Init.
  const LocationSaveFile* LocationSave() const { return Save(); }
};

}  // namespace bonebox
