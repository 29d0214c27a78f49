/*
 * Feeds two settings to the Rigidbody on the same object, one refreshed every physics step, the
 * other applied once.
 */
#include "game/vehicles/helicopter/HeliBodyHelpers.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox::Skyvex {

void Drag::FixedUpdate() {
  if (engine::Rigidbody* rb = _rb.Get()) rb->SetDrag(glm::length(rb->velocity()) * _dragFactor);
}

void Weight::Start() {
  // The default 10 lbs becomes 4.54 kg, kept even without a body.
  _weight = _weightInLbs * kLbsToKg;
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) rb->SetMass(_weight);
}

ENGINE_REGISTER_COMPONENT(Drag, "bonebox.Skyvex.Drag")
ENGINE_REGISTER_COMPONENT(Weight, "bonebox.Skyvex.Weight")

}  // namespace bonebox::Skyvex
