/*
 * Turns a melee hit into a push, damage, a detached limb, an effect or a relaxed ragdoll. The
 * shared base calls ReactOnHit with the hit's record, and each class looks up what it needs from
 * the touched collider or its rigidbody, returning quietly when a link in that chain is null. The
 * classes share no state, so one that finds nothing does not hold up the others. The registrations
 * at the end tie each class to a type name under the reactor interface.
 */
#include "game/combat/melee/HitReactors.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox::weapons {
namespace {

// Null covers two cases, a record without a collider and a collider without a rigidbody, so
// callers need one check.
engine::Rigidbody* BodyOf(const HitData& hit) { return hit.Collider ? hit.Collider->attachedRigidbody() : nullptr; }

}  // namespace

void ApplyForce::ReactOnHit(const HitData& hit) {
  engine::Rigidbody* body = BodyOf(hit);
  if (!body || !_forceParameters) return;
  // The normal points out of the surface, so negating it pushes inwards: normal (0, 1, 0) with a
  // force of 50 gives (0, -50, 0).
  body->AddForce(-hit.Normal * _forceParameters->Force(), _forceParameters->ForceMode());
}

void DealDamage::ReactOnHit(const HitData& hit) {
  if (!hit.Collider || !_damageParameters) return;
  IDamageable* damageable = hit.Collider->gameObject().GetComponent<IDamageable>();
  if (!damageable) return;
  damageable->TakeDamage(Damage(_damageParameters->DamageCount(), nullptr, hit.Collider, _damageParameters->DamageType(),
                                {}, hit.Point, hit.Normal));
}

void Detach::ReactOnHit(const HitData& hit) {
  engine::Rigidbody* body = BodyOf(hit);
  if (!body) return;
  // The part is looked up on the rigidbody's object rather than the collider's, so a collider on a
  // child object still leads to its limb.
  HumanBodyPart* part = body->gameObject().GetComponent<HumanBodyPart>();
  if (!part || part->BodyPartType() == BodyPart::Pelvis) return;
  part->Detach(_detachType);
}

void PlayEffect::ReactOnHit(const HitData& hit) {
  if (!hit.Collider) return;
  IThudraObject* target = FindThudraObject(&hit.Collider->gameObject());
  if (!target) return;
  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  // The single value fills all three components, giving (100, 100, 100) whatever the real speed or
  // direction of the blow.
  data.Velocity = engine::Vector3(kVelocity);
  data.Point = hit.Point;
  data.Normal = hit.Normal;
  data.TagMask = _thudraTagMask.GetTagMask();
  data.CompositionValue = 1;
  data.PriorityOverride = kPriorityOverride;
  data.ThisObject = _effectSender.Get();
  data.OtherObject = &target->GetGameObject();
  // With material mapping off the id stays 0 and the collider's physic material is not looked up.
  const int32_t materialId = ThudraManagerInstance::UseMaterialMapping() ? PhysicMaterialIdOf(hit.Collider) : 0;
  ThudraRaycastTrigger::Trigger(data, target, materialId, false);
}

void RelaxRagdoll::ReactOnHit(const HitData& hit) {
  if (!hit.Collider) return;
  auto* relay = hit.Collider->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  if (!relay) return;
  relay->Hit(_unpin, -hit.Normal * _force, hit.Point);
  // The push above has already been sent, so without knock-out the muscle is still unpinned and
  // pushed.
  if (!_knockOut) return;
  engine::PuppetMaster* puppet = relay->puppet();
  auto* character = puppet ? puppet->gameObject().GetComponentInParent<RagdollCharacterController>() : nullptr;
  if (character) character->LoseBalanceImmediatly(true);
}

ENGINE_REGISTER_TYPE(ApplyForce, "bonebox.weapons.ApplyForce", IReactor<IHittable>)
ENGINE_REGISTER_TYPE(DealDamage, "bonebox.weapons.DealDamage", IReactor<IHittable>)
ENGINE_REGISTER_TYPE(Detach, "bonebox.weapons.Detach", IReactor<IHittable>)
ENGINE_REGISTER_TYPE(PlayEffect, "bonebox.weapons.PlayEffect", IReactor<IHittable>)
ENGINE_REGISTER_TYPE(RelaxRagdoll, "bonebox.weapons.RelaxRagdoll", IReactor<IHittable>)

}  // namespace bonebox::weapons
