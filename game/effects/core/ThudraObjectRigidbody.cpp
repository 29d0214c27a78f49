/*
 * Answers motion and position queries for objects that move with a body. The first kind uses
 * values cached by its FixedUpdate, the cheap kind reads the body at the moment of the call, and
 * the child kind forwards both queries to a parent object. Awake runs Setup, which binds the body
 * or parent that the queries depend on.
 */
#include "game/effects/core/ThudraObjectRigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void ThudraObjectRigidbody::Setup() {
  ThudraObjectSingleMaterial::Setup();
  Rigidbody = ThudraRigidbodyWrapper(gameObject());
}

engine::Vector3 ThudraObjectRigidbody::GetContactPointRelativePosition(const engine::Vector3& point) {
  // The world offset from the cached centre is turned by the inverse rotation: for an object
  // turned 90 degrees about Z, an offset of (0, 2, 0) becomes (2, 0, 0).
  return glm::inverse(transform().rotation()) * (point - Rigidbody.WorldCenterOfMass());
}

void ThudraObjectRigidbodyCheap::Setup() {
  ThudraObjectSingleMaterial::Setup();
  Rigidbody = ThudraRigidbodyWrapper(gameObject());
}

engine::Vector3 ThudraObjectRigidbodyCheap::GetContactPointRelativePosition(const engine::Vector3& point) {
  return glm::inverse(transform().rotation()) * (point - Rigidbody.CurrentWorldCenterOfMass());
}

void ThudraObjectRigidbodyChild::Setup() {
  ThudraObjectSingleMaterial::Setup();
  RefreshParent();
}

void ThudraObjectRigidbodyChild::RefreshParent() {
  // Only the caching kind is looked for; ThudraObjectRigidbodyCheap is a separate class and does
  // not match.
  SetParent(gameObject().GetComponentInParent<ThudraObjectRigidbody>(true));
}

ThudraObjectRigidbody* ThudraObjectRigidbodyChild::LiveParent() {
  ThudraObjectRigidbody* p = hasParent ? parent.Get() : nullptr;
  if (!p) engine::log::Error("ThudraObjectRigidbodyChild " + gameObject().name() + " has no ThudraObjectRigidbody parent.");
  return p;
}

VelocityData ThudraObjectRigidbodyChild::GetVelocityDataAtPoint(const engine::Vector3& contactPoint) {
  ThudraObjectRigidbody* p = LiveParent();
  return p ? p->GetVelocityDataAtPoint(contactPoint) : VelocityData();
}

engine::Vector3 ThudraObjectRigidbodyChild::GetContactPointRelativePosition(const engine::Vector3& point) {
  ThudraObjectRigidbody* p = LiveParent();
  // Without a parent the world point comes back unchanged, after LiveParent has logged the error.
  return p ? p->GetContactPointRelativePosition(point) : point;
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraObjectRigidbody, "bonebox.ThudraObjectRigidbody")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraObjectRigidbodyCheap, "bonebox.ThudraObjectRigidbodyCheap")
ENGINE_REGISTER_COMPONENT(bonebox::ThudraObjectRigidbodyChild, "bonebox.ThudraObjectRigidbodyChild")
