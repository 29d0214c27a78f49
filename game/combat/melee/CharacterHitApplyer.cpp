/*
 * Turns animation events into a melee strike or a swing sound. The subscription made in OnEnable
 * feeds React, which picks the action by the event's text. A strike first finds one target by a
 * sphere cast, and damage, reaction, push, loosening, effects and decals then all work from that
 * single hit record. Parts that the target or the settings lack are skipped one by one, without
 * stopping the rest.
 */
#include "game/combat/melee/CharacterHitApplyer.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/serialization/Registration.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/gore/PaintOnTexture.h"
#include "game/combat/painting/DeformableSystem.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox {

void CharacterHitApplyer::OnEnable() {
  // A repeated enable must not add a second handler, or one event would strike twice. The flag is
  // set only once a provider was found, so a later enable can try again.
  if (_subscribed) return;
  IAnimatorEventsProvider* provider = _animatorEventsProvider.Get();
  if (!provider) return;
  _token = provider->AnimatorEvent.Subscribe([this](const engine::AnimationEvent& e) { React(e.text()); });
  _subscribed = true;
}

void CharacterHitApplyer::OnDisable() {
  if (!_subscribed) return;
  if (IAnimatorEventsProvider* provider = _animatorEventsProvider.Get()) provider->AnimatorEvent.Unsubscribe(_token);
  _subscribed = false;
}

void CharacterHitApplyer::React(std::string_view event) {
  if (event == HIT_EVENT_ID) {
    Strike();
  } else if (event == WHOOSH_EVENT_ID) {
    if (engine::AudioSource* source = _audioSource.Get()) source->Play();
  }
}

bool CharacterHitApplyer::FindTarget(engine::RaycastHit& nearest) const {
  const engine::Transform* from = _raycastPosition.Get();
  if (!from) return false;
  const CollidersContainer* own = _ignoreColliders.Get();
  // Infinity stands for nothing found yet, and the final test relies on it.
  float best = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit :
       engine::Physics::SphereCastAll(from->position(), _raycastRadius, from->forward(), _raycastDistance, _raycastLayers,
                                      engine::QueryTriggerInteraction::Ignore)) {
    // The hits are not assumed to be sorted. With hits at 0.5, 0.3 on the striker itself and 0.4,
    // the first is taken, the second skipped and the third wins. Equal distances keep the earlier
    // hit.
    if (!hit.collider || (own && own->ContainsCollider(hit.collider)) || hit.distance >= best) continue;
    best = hit.distance;
    nearest = hit;
  }
  return best < std::numeric_limits<float>::infinity();
}

void CharacterHitApplyer::Strike() {
  engine::RaycastHit hit;
  if (!FindTarget(hit)) return;
  // FindTarget returns true only with a striking point set, so the handle is used here without
  // another check.
  const engine::Vector3 forward = _raycastPosition->forward();
  engine::GameObject& struck = hit.collider->gameObject();
  if (IDamageable* damageable = struck.GetComponent<IDamageable>(); damageable && _damageParameters)
    damageable->TakeDamage(Damage(_damageParameters->DamageCount(), &transform(), hit.collider, DamageType::Hit, {}, hit.point,
                                  hit.normal));
  if (auto* hittable = struck.GetComponent<hits::IHittable>())
    hittable->Hit(hits::HitData(_hitReactionForce, hit.point, hit.normal));
  Push(hit, forward);
  // The detachable part is looked up on the rigid body's object, whereas damage and the hit
  // reaction are looked up on the collider's own object.
  if (engine::Rigidbody* body = hit.collider->attachedRigidbody())
    if (auto* detachable = body->gameObject().GetComponent<IDetachable>()) detachable->ReduceAttach(_detachCount, DetachType::Smash);
  PlayEffects(hit, forward);
  PaintDecals(hit);
}

void CharacterHitApplyer::Push(const engine::RaycastHit& hit, const engine::Vector3& forward) const {
  engine::Rigidbody* body = hit.collider->attachedRigidbody();
  if (!body) return;
  // A ragdoll's muscle is light and pinned to its animation: it takes its own, stronger preset.
  const bool ragdoll = body->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>() != nullptr;
  // There is no fallback between the presets: a ragdoll without its own preset is not pushed, even
  // if the ordinary one is set.
  const ForceParameters* force = ragdoll ? _hitRagdolForce.get() : _hitForce.get();
  if (force) body->AddForceAtPosition(forward * force->Force(), hit.point, force->ForceMode());
}

void CharacterHitApplyer::PlayEffects(const engine::RaycastHit& hit, const engine::Vector3& forward) const {
  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  // The effects' velocity comes from the ordinary preset, even when a ragdoll was struck, and is
  // zero without that preset.
  data.Velocity = forward * (_hitForce ? _hitForce->Force() : 0.0f);
  data.TagMask = _hitTag.GetTagMask();
  data.CompositionValue = 1;
  data.PriorityOverride = kPriorityOverride;
  data.ThisObject = &gameObject();
  ThudraRaycastTrigger::Trigger(data, hit, false);
}

// The decal faces into the struck surface.
void CharacterHitApplyer::PaintDecals(const engine::RaycastHit& hit) const {
  // The search goes up through the parents, since the collider struck may lie deeper than the
  // object that holds the system. Anything without one gets no decals.
  if (auto* deformable = hit.collider->gameObject().GetComponentInParent<DeformableSystem>())
    PaintBodyAndClothes(*deformable, _bloodDecals, _clothDecals, hit.point, engine::math::LookRotation(-hit.normal));
}

ENGINE_REGISTER_COMPONENT(CharacterHitApplyer, "bonebox.CharacterHitApplyer")

}  // namespace bonebox
