/*
 * Gives each vehicle touched by an explosion one queued dent: it first gathers the distinct
 * deformers behind the contacts, then queues a DeformRecord on each. The dents appear when the
 * deformer works through its queue.
 */
#include "game/vehicles/deformation/DeformVehicle.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/deformation/CrashDeformation.h"
#include "game/vehicles/deformation/DeformVehicleAfterShot.h"

namespace bonebox::explosions {

void DeformVehicle::ReactOnExplode(const ExplosionData& data) {
  // A blast reaches a handful of vehicles: a linear check for repeats beats a set.
  std::vector<CrashDeformation*> dented;
  for (const ExplosionContact& contact : data.ExplosionContacts) {
    if (!contact.Rigidbody) continue;
    auto* deformer = contact.Rigidbody->gameObject().GetComponentInParent<CrashDeformation>();
    // A car hit on five colliders yields five contacts but the same deformer, so it is kept once.
    if (!deformer || std::find(dented.begin(), dented.end(), deformer) != dented.end()) continue;
    dented.push_back(deformer);
  }
  for (CrashDeformation* deformer : dented)
    deformer->AddDamageToQueue(DeformRecord(*deformer, _deformForce, _deformMultiplier, _massFactor));
}

ENGINE_REGISTER_TYPE(DeformVehicle, "bonebox.explosions.DeformVehicle", IReactor<IExplodeable>)

}  // namespace bonebox::explosions
