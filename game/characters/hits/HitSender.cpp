/*
 * Registers the pass-through hit component under the name "bonebox.HitSender".
 */
#include "game/characters/hits/HitSender.h"

#include "engine/serialization/Registration.h"

namespace bonebox::hits {

ENGINE_REGISTER_COMPONENT(HitSender, "bonebox.HitSender")

}  // namespace bonebox::hits
