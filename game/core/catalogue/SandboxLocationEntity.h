#pragma once
// Marks a scene as a sandbox location: a component with no fields and no behaviour, found by its
// type alone.
#include "engine/core/Component.h"

namespace bonebox {

class SandboxLocationEntity final : public engine::Component {};

}  // namespace bonebox
