/*
 * Registers the three roles under the names that a template's "$type" uses, so test JSON can list
 * them among an entity's Interactives.
 */
#include "tests/game/player/legacy/LegacyRigRoles.h"

#include "engine/serialization/Registration.h"

namespace bonebox::legacy_test {

ENGINE_REGISTER_TYPE(TestWalker, "bonebox.legacy_test.TestWalker", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestCar, "bonebox.legacy_test.TestCar", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestDriver, "bonebox.legacy_test.TestDriver", IInteractive<IInteractable>)

}  // namespace bonebox::legacy_test
