/*
 * Registers the character collector with the engine under its serialized name.
 */
#include "game/entities/interactive/CharactersCollector.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(CharactersCollector, "bonebox.CharactersCollector")

}  // namespace bonebox
