#include "game/combat/damage/DamageParameters.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_ASSET(DamageParameters, "bonebox.DamageParameters")

}  // namespace bonebox
