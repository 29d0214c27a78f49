/*
 * Registers the component; the following itself is done in the header's Update.
 */
#include "game/characters/rig/PinAnimatorToBody.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(PinAnimatorToBody, "bonebox.PinAnimatorToBody")

}  // namespace bonebox
