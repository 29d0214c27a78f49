// The list-item operations of the UI factory, each with the set-up its item takes. Construct is
// the container's injection method, so items take their data through Init (or a setter, then
// Init), after the container has injected them.
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/UIEntityItemButton.h"
#include "game/core/ui/items/UIFileManagerFolderButton.h"
#include "game/core/ui/items/UIMissionButton.h"
#include "game/core/ui/items/UIModesButton.h"
#include "game/core/ui/items/UITaskButton.h"
#include "game/core/ui/items/UIWardrobeCharacterSkinButton.h"

namespace bonebox {

// Returns the task of CreateListItem directly. The set-up runs only after the template has loaded,
// so it captures the pointer by value, and the entity must stay alive until then.
engine::Task<UIEntityItemButton*> UIFactory::CreateEntityItem(ResourceEntity* resourceEntity, engine::Transform* parent) {
  return CreateListItem<UIEntityItemButton>(parent, [resourceEntity](UIEntityItemButton& item) {
    // The entity is set first because Init takes no arguments and has only what the item already
    // holds.
    item.SetResourceEntity(resourceEntity);
    item.Init();
  });
}

// A single step here: Init receives the mission location itself. The pointer is passed on
// unchecked, so a null one reaches the item.
engine::Task<UIMissionButton*> UIFactory::CreateMissionLocationButton(MissionLocationEntity* missionLocationEntity,
                                                                      engine::Transform* parent) {
  return CreateListItem<UIMissionButton>(
      parent, [missionLocationEntity](UIMissionButton& item) { item.Init(missionLocationEntity); });
}

// The task is held by pointer, not copied, while the template loads.
engine::Task<UITaskButton*> UIFactory::CreateTaskButton(GameplayTask* gameplayTask, engine::Transform* parent) {
  return CreateListItem<UITaskButton>(parent, [gameplayTask](UITaskButton& item) { item.Init(gameplayTask); });
}

// The count is captured at the call, so saves added or deleted while the template loads do not
// alter the number the folder button gets.
engine::Task<UIFileManagerFolderButton*> UIFactory::CreateFileManagerFolderButton(LocationEntity* locationEntity,
                                                                                  int savesCount,
                                                                                  engine::Transform* parent) {
  return CreateListItem<UIFileManagerFolderButton>(
      parent, [locationEntity, savesCount](UIFileManagerFolderButton& item) { item.Init(locationEntity, savesCount); });
}

// Takes its data in two steps like the entity item: the skin first, then the Init without
// arguments.
engine::Task<UIWardrobeCharacterSkinButton*> UIFactory::CreateWardroveCharacterSkinButton(CharacterSkin* characterSkin,
                                                                                          engine::Transform* parent) {
  return CreateListItem<UIWardrobeCharacterSkinButton>(parent, [characterSkin](UIWardrobeCharacterSkinButton& item) {
    item.SetSkinEntity(characterSkin);
    item.Init();
  });
}

// The view type is a plain enum value copied into the set-up, so unlike the pointer-taking
// operations this one needs nothing kept alive by the caller except the parent.
engine::Task<UIModesButton*> UIFactory::CreateModesButton(UIShotButtonViewType uIShotButtonViewType,
                                                          engine::Transform* parent) {
  return CreateListItem<UIModesButton>(parent,
                                       [uIShotButtonViewType](UIModesButton& item) { item.Init(uIShotButtonViewType); });
}

}  // namespace bonebox
