#include "tests/game/player/legacy/LegacyRigRoles.h"

#include "engine/serialization/Registration.h"

namespace bonebox::legacy_test {

ENGINE_REGISTER_TYPE(TestWalker, "bonebox.legacy_test.TestWalker", IInteractive<IInteractable>)

}  // namespace bonebox::legacy_test
