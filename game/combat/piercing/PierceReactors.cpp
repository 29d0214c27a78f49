/*
 * Turns a pierce into damage, decals, an effect or a relaxed muscle. The base class calls
 * ReactOnPierce with the record, and each reactor starts from the pierced collider, looks for the
 * component it serves and returns if there is none. The pierce direction points into the target,
 * so where a surface normal is needed it is negated. Apart from the decal lists and settings each
 * one holds, the reactors keep nothing between pierces.
 */
#include "game/combat/piercing/PierceReactors.h"

#include <string>

#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/serialization/Registration.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/gore/PaintOnTexture.h"
#include "game/combat/painting/DeformableSystem.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox::piercing {
namespace {

// The root of the entity that owns the piercer, when the piercer is an entity's interactive.
engine::Transform* SenderRoot(IPiercer* piercer) {
  // The cast yields null for a piercer that is not an entity's interactive, and also for a null
  // piercer. Both lead to a null root rather than an error.
  auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(piercer);
  IInteractable* entity = interactive ? interactive->Interactable() : nullptr;
  return entity ? entity->Root() : nullptr;
}

}  // namespace

void DealDamage::ReactOnPierce(const PierceData& data) {
  if (!data.PiercedCollider || !_damageParameters) return;
  auto* damageable = data.PiercedCollider->gameObject().GetComponent<IDamageable>();
  if (!damageable) return;
  // May be null, and the damage is dealt all the same; only the log replaces it with "none".
  engine::Transform* sender = SenderRoot(data.Piercer);
  engine::log::Info("[PIERCE] Damage " + std::to_string(_damageParameters->DamageCount()) + " of type " +
                    std::to_string(static_cast<int>(_damageParameters->DamageType())));
  engine::log::Info("[PIERCE] Sender " + (sender ? sender->gameObject().name() : std::string("none")));
  engine::log::Info("[PIERCE] Pierced " + data.PiercedCollider->gameObject().name());
  // The reversed direction serves as the normal: a blade moving along (0, 0, 1) reports (0, 0,
  // -1), facing back towards the piercer.
  damageable->TakeDamage(Damage(_damageParameters->DamageCount(), sender, data.PiercedCollider,
                                _damageParameters->DamageType(), {}, data.PiercePoint, -data.PierceDirection));
}

void PaintDecal::SetDecals(std::vector<engine::PaintDecal*> blood, std::vector<engine::PaintDecal*> cloth) {
  // Both lists are replaced, not extended, so passing an empty vector removes that kind of decal.
  _bloodDecals.clear();
  for (engine::PaintDecal* decal : blood) _bloodDecals.emplace_back(decal, "");
  _clothDecals.clear();
  for (engine::PaintDecal* decal : cloth) _clothDecals.emplace_back(decal, "");
}

void PaintDecal::ReactOnPierce(const PierceData& data) {
  if (!data.PiercedCollider) return;
  // Searched upwards from the collider, because one DeformableSystem holds the paint targets for
  // the whole character, while damage above needs its component on the collider's own object.
  auto* deformable = data.PiercedCollider->gameObject().GetComponentInParent<DeformableSystem>();
  if (!deformable) return;
  // The rotation looks along the pierce direction, so the decals are projected the way the blade
  // went in.
  PaintBodyAndClothes(*deformable, _bloodDecals, _clothDecals, data.PiercePoint,
                      engine::math::LookRotation(data.PierceDirection));
}

void PlayPierceEffect::ReactOnPierce(const PierceData& data) {
  if (!data.PiercedCollider) return;
  IThudraObject* target = FindThudraObject(&data.PiercedCollider->gameObject());
  if (!target) return;
  InteractionData interaction;
  interaction.InteractionType = InteractionData::InteractionTypeCollision;
  // A fixed (100, 100, 100), so the effect does not vary with how fast the blade went in.
  interaction.Velocity = engine::Vector3(kVelocity);
  interaction.Point = data.PiercePoint;
  interaction.Normal = -data.PierceDirection;
  interaction.TagMask = _pierceTag.GetTagMask();
  interaction.CompositionValue = 1;
  interaction.PriorityOverride = kPriorityOverride;
  interaction.ThisObject = _pierceObject.Get();
  interaction.OtherObject = &target->GetGameObject();
  // An id of 0 is passed when mapping is off, without looking up the collider's physic material.
  const int32_t materialId = ThudraManagerInstance::UseMaterialMapping() ? PhysicMaterialIdOf(data.PiercedCollider) : 0;
  ThudraRaycastTrigger::Trigger(interaction, target, materialId, false);
}

void RelaxRagdoll::ReactOnPierce(const PierceData& data) {
  if (!data.PiercedCollider) return;
  auto* relay = data.PiercedCollider->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  // The force is zero, so the muscle is unpinned by _relaxValue without being pushed.
  if (relay) relay->Hit(_relaxValue, engine::Vector3(0), data.PiercePoint);
}

ENGINE_REGISTER_TYPE(DealDamage, "bonebox.piercing.DealDamage", IReactor<IPiercer>)
ENGINE_REGISTER_TYPE(PaintDecal, "bonebox.piercing.PaintDecal", IReactor<IPiercer>)
ENGINE_REGISTER_TYPE(PlayPierceEffect, "bonebox.piercing.PlayPierceEffect", IReactor<IPiercer>)
ENGINE_REGISTER_TYPE(RelaxRagdoll, "bonebox.piercing.RelaxRagdoll", IReactor<IPiercer>)

}  // namespace bonebox::piercing
