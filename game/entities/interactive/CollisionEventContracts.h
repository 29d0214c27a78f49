#pragma once
// The collision-event contracts: something that relays a part's contact begins and ends as
// events, passing itself along so that one handler can listen to many parts.
#include "engine/core/Event.h"
#include "engine/physics/PhysicsTypes.h"

namespace bonebox {

class ICollisionEnter {
 public:
  virtual ~ICollisionEnter() = default;
  engine::Event<const engine::Collision&, ICollisionEnter*> CollisionEnter;
};

class ICollisionExit {
 public:
  virtual ~ICollisionExit() = default;
  engine::Event<const engine::Collision&, ICollisionExit*> CollisionExit;
};

class ICollisionEventsProvider : public ICollisionEnter, public ICollisionExit {
 public:
  virtual bool IsColliding() = 0;
};

}  // namespace bonebox
