/*
 * Detects a body entering the trigger, strikes it and then ignores further entries until the rest
 * is over. OnTriggerEnter filters the contact, Strike works out one point and normal and uses them
 * for the hit reaction, the push and the effect, and Rest holds the busy flag for the cooldown.
 */
#include "game/combat/melee/HitTriggerApplyer.h"

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox {

void HitTriggerApplyer::OnTriggerEnter(engine::Collider& other) {
  // The flag is shared by all targets: while it is set, a different body entering is ignored too,
  // and its entry is not kept for later.
  if (_isBussy) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  if (!body) return;
  auto* hittable = body->gameObject().GetComponent<hits::IHittable>();
  if (!hittable) return;
  Strike(other, *body, *hittable);
  // Reached only after a strike, so touching scenery without a body or an IHittable does not use
  // up the cooldown.
  StartSequence(Rest());
}

void HitTriggerApplyer::Strike(engine::Collider& other, engine::Rigidbody& body, hits::IHittable& hittable) {
  const engine::Vector3 from = transform().position();
  const engine::Vector3 point = other.ClosestPoint(from);
  // The struck surface faces the trigger; from inside the collider, fall back to the body's centre.
  engine::Vector3 normal = engine::math::Normalize(from - point);
  // A zero normal would give the push no direction. Normally, a trigger at (0, 2, 0) and a nearest
  // point at (0, 1, 0) give (0, 1, 0), so the push goes down.
  if (normal == engine::Vector3(0)) normal = engine::math::Normalize(from - body.position());
  hittable.Hit(hits::HitData(_hitForce, point, normal));
  if (const ForceParameters* force = _force.get()) body.AddForceAtPosition(-normal * force->Force(), point, force->ForceMode());
  IThudraObject* target = FindThudraObject(&other.gameObject());
  // The effect comes last because this return ends the method; the reaction and the push do not
  // depend on an effects object.
  if (!target) return;
  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  data.Velocity = body.velocity();
  data.Point = point;
  data.Normal = normal;
  data.TagMask = _thudraTag.GetTagMask();
  data.CompositionValue = 1;
  data.PriorityOverride = kPriorityOverride;
  data.ThisObject = &gameObject();
  data.OtherObject = &target->GetGameObject();
  const int32_t materialId = ThudraManagerInstance::UseMaterialMapping() ? PhysicMaterialIdOf(&other) : 0;
  ThudraRaycastTrigger::Trigger(data, target, materialId, false);
}

engine::Sequence HitTriggerApplyer::Rest() {
  _isBussy = true;
  co_await engine::WaitForSeconds(_cooldown);
  _isBussy = false;
}

ENGINE_REGISTER_COMPONENT(HitTriggerApplyer, "bonebox.HitTriggerApplyer")

}  // namespace bonebox
