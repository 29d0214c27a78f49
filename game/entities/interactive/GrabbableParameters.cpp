/*
 * Registers the shared holding settings as a serializable asset type.
 */
#include "game/entities/interactive/GrabbableParameters.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_ASSET(GrabbableParameters, "bonebox.GrabbableParameters")

}  // namespace bonebox
