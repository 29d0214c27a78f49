/*
 * Registers DetachParameters as an asset type under its data name.
 */
#include "game/combat/bodyparts/DetachParameters.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_ASSET(DetachParameters, "bonebox.DetachParameters")

}  // namespace bonebox
