/*
 * Registers the five relay components under fixed names, which lets serialized templates refer to
 * them; the forwarding of contacts to events is inline in the header.
 */
#include "game/entities/interactive/CollisionRelays.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(CollisionObserver, "bonebox.CollisionObserver")
ENGINE_REGISTER_COMPONENT(AdvancedCollisionSender, "bonebox.AdvancedCollisionSender")
ENGINE_REGISTER_COMPONENT(SimpleCollisionSender, "bonebox.SimpleCollisionSender")
ENGINE_REGISTER_COMPONENT(CollisionSender, "bonebox.CollisionSender")
ENGINE_REGISTER_COMPONENT(CollisionListener, "bonebox.CollisionListener")

}  // namespace bonebox
