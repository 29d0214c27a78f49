/*
 * Registers the force preset as an asset under a fixed name.
 */
#include "game/core/util/ForceParameters.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_ASSET(ForceParameters, "bonebox.ForceParameters")

}  // namespace bonebox
