/*
 * Ends a link by destroying its joint if that still exists, then clearing the handle.
 */
#include "game/entities/interactive/PhysicalLink.h"

#include "engine/core/Engine.h"

namespace bonebox {

void PhysicalLink::DestroySelf() {
  if (engine::ConfigurableJoint* joint = _joint.Get()) engine::Engine::Current().Destroy(joint);
  _joint = nullptr;
}

}  // namespace bonebox
