#pragma once
// One joint a Connectable made between its body and another: the two bodies and the joint.
// Removing the link removes only the joint; the bodies stay.
#include "engine/core/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class PhysicalLink : public IDestroyable {
 public:
  PhysicalLink(engine::Rigidbody* firstRigidbody, engine::Rigidbody* secondRigidbody,
               engine::ConfigurableJoint* joint)
      : _firstRigidbody(firstRigidbody), _secondRigidbody(secondRigidbody), _joint(joint) {}

  engine::Rigidbody* FirstRigidbody() const { return _firstRigidbody.Get(); }
  engine::Rigidbody* SecondRigidbody() const { return _secondRigidbody.Get(); }
  // Null once the joint is gone: removed, broken, or taken away with either body.
  engine::ConfigurableJoint* Joint() const { return _joint.Get(); }

  // Destroys the joint when it still exists; a second call does nothing.
  void DestroySelf() override;

 private:
  engine::Handle<engine::Rigidbody> _firstRigidbody;
  engine::Handle<engine::Rigidbody> _secondRigidbody;
  engine::Handle<engine::ConfigurableJoint> _joint;
};

}  // namespace bonebox
