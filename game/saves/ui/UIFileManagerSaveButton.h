#pragma once
// A save in the file manager's list of one folder: the save's name in every name label.
#include "engine/core/Task.h"
#include "game/saves/ui/UISaveNameButton.h"

namespace bonebox {

class UIFactory;

class UIFileManagerSaveButton : public UISaveNameButton {
 public:
  // None until Init.
  const LocationSaveFile* GetLocationSaveFile() const { return Save(); }
};

// The item from its template under `parent`, handed its data (see UIFactory::CreateListItem).
engine::Task<UIFileManagerSaveButton*> CreateFileManagerSaveButton(UIFactory& factory, const LocationSaveFile& locationSaveFile,
                                                                   engine::Transform* parent);

}  // namespace bonebox
