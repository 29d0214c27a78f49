#pragma once
// A component some sandbox scenes carry with nothing to do at run time: it has no fields, and its
// start and per-frame hooks are empty. It is registered so that those scenes load.
#include "engine/core/Component.h"

namespace bonebox {

class TransformsPiner : public engine::Component {};

}  // namespace bonebox
