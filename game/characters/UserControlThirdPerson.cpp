/*
 * Registers the input state component under its serialized name.
 */
#include "game/characters/UserControlThirdPerson.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UserControlThirdPerson, "bonebox.UserControlThirdPerson")

}  // namespace bonebox
