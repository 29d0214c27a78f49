#pragma once
// Interfaces a component implements to hear about contacts, triggers and broken joints. The
// world calls them after the physics step, on the collider's object and on its body's object,
// even when the component is disabled.
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
};

class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
};

// Called on the components of a joint's object when the joint breaks, with the force that broke it.
class IJointBreakHandler {
 public:
  virtual ~IJointBreakHandler() = default;
  virtual void OnJointBreak(float breakForce) = 0;
};

}  // namespace engine
