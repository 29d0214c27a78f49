#pragma once
// Components that templates and scenes may carry with nothing to do at run time: no fields, empty
// start and per-frame hooks. They are registered so that what carries them loads.
// - SitAction: marks a seat (it is not one of the context actions).
// - DriveableCollector, Interactive: mark objects for tools that look for them by type.
#include "engine/core/Component.h"

namespace bonebox {

class SitAction : public engine::Component {};
class DriveableCollector : public engine::Component {};
class Interactive : public engine::Component {};

}  // namespace bonebox
