#pragma once
// A location save in the load window's list: the save's name in every name label.
#include "engine/core/Task.h"
#include "game/saves/ui/UISaveNameButton.h"

namespace bonebox {

class UIFactory;

class UILocationSaveDataButton : public UISaveNameButton {
 public:
  // None until Init.
  const LocationSaveFile* LocationSave() const { return Save(); }
};

// The item from its template under `parent`, handed its data (see UIFactory::CreateListItem).
engine::Task<UILocationSaveDataButton*> CreateLocationSaveDataButton(UIFactory& factory, const LocationSaveFile& locationSave,
                                                                     engine::Transform* parent);

}  // namespace bonebox
