/*
 * Resolves a whole shot within one call: a single cast makes a record, and that record passes
 * through damage, reaction, push, detaching and effects before the listeners get it. The steps
 * share only the record and the gun's settings. Damage, reaction, push and detaching each look for
 * their own receiver, so a target lacking one can still take the others. A miss leaves the hit
 * list empty, and the loops then do nothing.
 */
#include "game/combat/ranged/older/RaycastFirearm.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/gore/OldLimb.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox::older {

namespace {
// A gun without the asset pushes with 0, so callers need no null check.
float ForceOf(const engine::AssetRef<ForceParameters>& parameters) { return parameters ? parameters->Force() : 0.0f; }
}  // namespace

// The list holds one hit or none, although the record could carry several. Without a main camera
// the shot counts as a miss with a zero direction, and TryShot still reports it.
FirearmRaycastShot RaycastFirearm::GetShot() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return FirearmRaycastShot(this, {}, engine::Vector3(0));
  const engine::Transform& view = camera->transform();
  std::vector<engine::RaycastHit> hits;
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(view.position(), _raycastRadius, view.forward(), hit, kReach, ~0,
                                  engine::QueryTriggerInteraction::Ignore))
    hits.push_back(hit);
  return FirearmRaycastShot(this, std::move(hits), view.forward());
}

// Listeners come last, so by the time they hear of the shot the target has already been hurt,
// pushed and worn down.
void RaycastFirearm::TryShot(engine::Transform*) {
  const FirearmRaycastShot shot = GetShot();
  ApplyDamage(shot);
  ApplyReaction(shot);
  ApplyPhysicsForce(shot);
  ApplyDetachParameters(shot);
  TriggerEffects(shot);
  NotifyAboutShot(shot);
}

void RaycastFirearm::ApplyDamage(const FirearmRaycastShot& shot) const {
  if (!_hitDamageParameters) return;
  for (const engine::RaycastHit& hit : shot.RayHits) {
    // The receiver is sought on the collider's own object, not on its body's. A collider on a
    // child object therefore takes damage only if that child carries the IDamageable.
    IDamageable* damageable = hit.collider ? hit.collider->gameObject().GetComponent<IDamageable>() : nullptr;
    // Whatever kind the parameters name, a bullet of this family strikes as a Hit.
    if (damageable)
      damageable->TakeDamage(Damage(_hitDamageParameters->DamageCount(), &transform(), hit.collider, DamageType::Hit, {},
                                    hit.point, hit.normal));
  }
}

// The strength is the gun's fixed _hitForce, not derived from the damage, so a gun without damage
// parameters still makes its target react.
void RaycastFirearm::ApplyReaction(const FirearmRaycastShot& shot) const {
  for (const engine::RaycastHit& hit : shot.RayHits)
    if (auto* hittable = hit.collider ? hit.collider->gameObject().GetComponent<hits::IHittable>() : nullptr)
      hittable->Hit(hits::HitData(_hitForce, hit.point, hit.normal));
}

void RaycastFirearm::ApplyPhysicsForce(const FirearmRaycastShot& shot) const {
  // The mode is chosen once for all bodies. Without the physical parameters it falls back to
  // Force, and that holds for a limb too, whatever mode the ragdoll parameters name.
  const engine::ForceMode mode =
      _hitPhysicalObjectForceParameters ? _hitPhysicalObjectForceParameters->ForceMode() : engine::ForceMode::Force;
  for (const engine::RaycastHit& hit : shot.RayHits) {
    engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    if (!body) continue;
    // A limb of an older ragdoll takes the ragdoll amount, yet in the physical-object mode.
    const float magnitude = body->gameObject().GetComponent<OldLimb>() ? ForceOf(_hitRagdollObjectForceParameters)
                                                                        : ForceOf(_hitPhysicalObjectForceParameters);
    // Pushing at the hit point instead of the centre of mass lets an off-centre hit spin the body.
    // A direction of (0, 0, 1) with a magnitude of 50 gives a force of (0, 0, 50).
    body->AddForceAtPosition(shot.Direction * magnitude, hit.point, mode);
  }
}

void RaycastFirearm::ApplyDetachParameters(const FirearmRaycastShot& shot) const {
  for (const engine::RaycastHit& hit : shot.RayHits) {
    // Like the push, this goes through the attached body, so a collider without one wears nothing
    // down.
    engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    if (auto* detachable = body ? body->gameObject().GetComponent<IDetachable>() : nullptr)
      detachable->ReduceAttach(_detachCount, DetachType::Smash);
  }
}

void RaycastFirearm::TriggerEffects(const FirearmRaycastShot& shot) {
  for (const engine::RaycastHit& hit : shot.RayHits) {
    InteractionData data;
    data.InteractionType = InteractionData::InteractionTypeCollision;
    // This is no measured speed but the view direction scaled by the physical amount, even when a
    // limb was hit: an amount of 20 along (0, 0, 1) gives (0, 0, 20), and a missing asset gives
    // zero.
    data.Velocity = shot.Direction * ForceOf(_hitPhysicalObjectForceParameters);
    data.TagMask = _bulletTag.GetTagMask();
    data.CompositionValue = 1;
    data.PriorityOverride = kEffectPriority;
    data.ThisObject = &gameObject();
    ThudraRaycastTrigger::Trigger(data, hit, false);
  }
}

ENGINE_REGISTER_COMPONENT(RaycastFirearm, "bonebox.older.RaycastFirearm")

}  // namespace bonebox::older
