/*
 * Registers the provider component, whose methods are inline in its header.
 */
#include "game/characters/AnimatorEventsProvider.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(AnimatorEventsProvider, "bonebox.AnimatorEventsProvider")

}  // namespace bonebox
