#pragma once
// Thudra objects that move with a body: one that caches the body's motion once per physics step
// (so contact callbacks read the motion from before the collision), a cheap one that reads it
// live, and a child part that borrows the motion of the rigid-body object above it.
#include "engine/core/Handle.h"
#include "game/effects/core/ThudraObjectSingleMaterial.h"
#include "game/effects/core/ThudraRigidbodyWrapper.h"

namespace bonebox {

class ThudraObjectRigidbody : public ThudraObjectSingleMaterial {
 public:
  ThudraRigidbodyWrapper Rigidbody;

  VelocityData GetVelocityDataAtPoint(const engine::Vector3& contactPoint) override {
    return Rigidbody.GetVelocityData(contactPoint);
  }
  // Rotated into the object's frame and centred on the cached centre of mass, without scale.
  engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) override;

  // Before the physics step, so the cache holds the motion from before this step's contacts.
  void FixedUpdate() override { Rigidbody.Refresh(); }
  int ExecutionOrder() const override { return -1000; }

 protected:
  void Setup() override;
};

class ThudraObjectRigidbodyCheap : public ThudraObjectSingleMaterial {
 public:
  ThudraRigidbodyWrapper Rigidbody;

  VelocityData GetVelocityDataAtPoint(const engine::Vector3& point) override {
    return Rigidbody.GetCurrentVelocityData(point);
  }
  engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) override;

 protected:
  void Setup() override;
};

class ThudraObjectRigidbodyChild : public ThudraObjectSingleMaterial {
 public:
  ThudraObjectRigidbody* Parent() const { return parent.Get(); }
  void SetParent(ThudraObjectRigidbody* value) {
    parent = value;
    hasParent = value != nullptr;
  }
  // Searches this object and its ancestors again (after the hierarchy changed).
  void RefreshParent();

  VelocityData GetVelocityDataAtPoint(const engine::Vector3& contactPoint) override;
  engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) override;

 protected:
  void Setup() override;

 private:
  ThudraObjectRigidbody* LiveParent();

  engine::Handle<ThudraObjectRigidbody> parent;
  bool hasParent = false;
};

}  // namespace bonebox
