/*
 * Turns a car part into a separately simulated object.
 */
#include "game/vehicles/parts/FallOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

void FallOffTheCar(engine::Transform& part) {
  part.SetParent(nullptr, true);
  // A body already on the part is reused and just gets the new settings.
  auto* body = part.gameObject().GetOrAddComponent<engine::Rigidbody>();
  body->SetMass(kFallenPartMass);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
}

}  // namespace bonebox
