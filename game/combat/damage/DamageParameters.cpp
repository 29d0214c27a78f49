/*
 * Registers two preset types, DamageParameters and DeformParameters, as assets under their data
 * names.
 */
#include "game/combat/damage/DamageParameters.h"

#include "engine/serialization/Registration.h"
#include "game/combat/damage/DeformContracts.h"

namespace bonebox {

ENGINE_REGISTER_ASSET(DamageParameters, "bonebox.DamageParameters")
ENGINE_REGISTER_ASSET(DeformParameters, "bonebox.DeformParameters")

}  // namespace bonebox
