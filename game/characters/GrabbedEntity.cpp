/*
 * Finds the entity through two runtime casts, grabbable to interactive, then its interactable to
 * InteractableObject; failure of either gives null.
 */
#include "game/characters/GrabbedEntity.h"

#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

InteractableObject* EntityOf(IGrabbable& grabbable) {
  auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(&grabbable);
  return interactive ? dynamic_cast<InteractableObject*>(interactive->Interactable()) : nullptr;
}

}  // namespace bonebox
