/*
 * Switches off collisions between collider containers on each enable, leaving the pairing itself
 * to CollidersContainer.
 */
#include "game/entities/interactive/IgnoreColliders.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void IgnoreColliders::OnEnable() {
  // Both handles are tested because the second is dereferenced; with either unset, enabling does
  // nothing.
  if (_firstCollidersContainer && _secondCollidersContainer)
    _firstCollidersContainer->ChangeColliderIgnoreStatusWithOtherContainer(*_secondCollidersContainer, true);
}

// Passes the container as its own counterpart.
void IgnoreCollidersBetweenSelf::OnEnable() {
  // Unlike IgnoreSelf, this leaves the container's own bookkeeping alone.
  if (_collidersContainer) _collidersContainer->ChangeColliderIgnoreStatusWithOtherContainer(*_collidersContainer, true);
}

ENGINE_REGISTER_COMPONENT(IgnoreColliders, "bonebox.IgnoreColliders")
ENGINE_REGISTER_COMPONENT(IgnoreCollidersBetweenSelf, "bonebox.IgnoreCollidersBetweenSelf")

}  // namespace bonebox
