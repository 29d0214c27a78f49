/*
 * Registers RelaxSender under its serialized name; its behaviour is inline in the header.
 */
#include "game/characters/relax/RelaxSender.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(RelaxSender, "bonebox.RelaxSender")

}  // namespace bonebox
