/*
 * Applies one area blow, described entirely by the struct's fields, in a single call to Strike.
 * The colliders in reach are gathered once and damaged, then reduced to distinct rigid bodies.
 * Each body that still exists is then pushed and, if it is a puppet's muscle, knocked loose.
 */
#include "game/combat/melee/AreaBlow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

std::vector<engine::Collider*> AreaBlow::CollidersInReach() const {
  std::vector<engine::Collider*> colliders =
      engine::Physics::OverlapSphere(Centre, CastRadius, CastLayers, engine::QueryTriggerInteraction::Ignore);
  if (Ignore)
    std::erase_if(colliders, [this](const engine::Collider* c) { return Ignore->ContainsCollider(c); });
  return colliders;
}

void AreaBlow::Strike() const {
  const std::vector<engine::Collider*> colliders = CollidersInReach();
  // Damage goes out per collider: a damageable object with two colliders in reach takes 1.0 twice.
  // The pushes below go once per body.
  for (engine::Collider* collider : colliders)
    if (auto* damageable = collider->gameObject().GetComponent<IDamageable>()) damageable->TakeDamage(Damage(1.0f));
  std::vector<engine::Rigidbody*> bodies;
  for (engine::Collider* collider : colliders) {
    engine::Rigidbody* body = collider->attachedRigidbody();
    // Several colliders can share one body, and without this check each of them would add another
    // explosion push.
    if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
  }
  // Tearing a body apart can remove the parts' bodies: each is looked up again before its turn.
  std::vector<engine::Handle<engine::Rigidbody>> handles(bodies.begin(), bodies.end());
  for (const auto& handle : handles) {
    engine::Rigidbody* body = handle.Get();
    if (!body) continue;
    engine::log::Info(LogPrefix + body->gameObject().name());
    Push(*body);
    KnockMuscleLoose(*body);
  }
}

// A loose object is thrown; of a character only the pelvis takes the push (the muscles follow it),
// and a pelvis right at the blow is torn from every other part of its body.
void AreaBlow::Push(engine::Rigidbody& body) const {
  auto* part = body.gameObject().GetComponent<HumanBodyPart>();
  if (part && part->BodyPartType() != BodyPart::Pelvis) return;
  if (Force) body.AddExplosionForce(Force->Force(), Centre, ExplosionRadius, UpwardsModifier, Force->ForceMode());
  // The pelvis has already been pushed, whatever its distance. With TearDistance 2, one at 1.9
  // goes on to be torn and one at exactly 2 does not.
  if (!part || glm::distance(body.position(), Centre) >= TearDistance) return;
  // The parts are searched for from the pelvis's parent, so a pelvis without a parent tears
  // nothing.
  engine::Transform* owner = body.transform().parent();
  if (!owner) return;
  for (HumanBodyPart* each : owner->gameObject().GetComponentsInChildren<HumanBodyPart>())
    each->Detach(DetachType::Tear);
}

void AreaBlow::KnockMuscleLoose(engine::Rigidbody& body) const {
  auto* muscle = body.gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  if (!muscle || muscle->transform().lossyScale().x >= kGiantScale) return;
  engine::PuppetMaster* puppet = muscle->puppet();
  if (!puppet) return;
  // Only the first behaviour is looked at; if it is of another type nothing is unpinned here, but
  // the muscle still takes the hit below.
  if (!puppet->behaviours().empty())
    if (auto* behaviour = dynamic_cast<engine::BehaviourPuppet*>(puppet->behaviours().front().Get())) behaviour->Unpin();
  // The push is the offset from the centre times 100, so it grows with distance: a body 1.5 away
  // gets a length of 150, one at the centre gets none.
  muscle->Hit(kMuscleUnpin, (body.position() - Centre) * kMusclePush, Centre);
}

}  // namespace bonebox
