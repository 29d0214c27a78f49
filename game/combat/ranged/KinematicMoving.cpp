/*
 * Only registers the component; its behaviour is in the header.
 */
#include "game/combat/ranged/KinematicMoving.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(KinematicMoving, "bonebox.KinematicMoving")

}  // namespace bonebox
