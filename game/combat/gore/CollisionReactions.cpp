/*
 * Carries out the reactions to relayed contacts. The shared base finds an observer, subscribes on
 * enabling and passes each contact to the reaction's own OnObservedCollision, which paints and
 * cuts, destroys, freezes or pushes. The softener takes no part in this and sets its value on
 * enabling.
 */
#include "game/combat/gore/CollisionReactions.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/Registration.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/gore/PaintOnTexture.h"
#include "game/combat/painting/DeformableSystem.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox {

void ObservedCollisionReaction::Awake() {
  // An observer that is already set is kept; only an empty handle is filled from the own object.
  if (!_collisionObserver.Get()) _collisionObserver = GetComponent<CollisionObserver>();
}

void ObservedCollisionReaction::SetCollisionObserver(CollisionObserver* observer) {
  // The old subscription goes before the observer changes. On a disabled component the new
  // observer is only stored, and the next enabling subscribes to it.
  OnDisable();
  _collisionObserver = observer;
  if (isActiveAndEnabled()) OnEnable();
}

void ObservedCollisionReaction::OnEnable() {
  // There is room for one token only, so a second enabling without this call would lose the first
  // subscription and handle contacts twice.
  OnDisable();
  if (CollisionObserver* observer = _collisionObserver.Get()) {
    _subscribedTo = observer;
    _token = observer->CollisionEnter.Subscribe([this](const engine::Collision& c) { OnObservedCollision(c); });
  }
}

void ObservedCollisionReaction::OnDisable() {
  // Uses the observer that was subscribed to, as _collisionObserver may name another by now.
  // Clearing the handle makes a repeated call do nothing.
  if (CollisionObserver* observer = _subscribedTo.Get()) observer->CollisionEnter.Unsubscribe(_token);
  _subscribedTo = {};
}

void CollisionPainter::SetDecals(std::vector<engine::PaintDecal*> blood, std::vector<engine::PaintDecal*> cloth) {
  _bloodDecals.clear();
  for (engine::PaintDecal* decal : blood) _bloodDecals.emplace_back(decal, "");
  _clothDecals.clear();
  for (engine::PaintDecal* decal : cloth) _clothDecals.emplace_back(decal, "");
}

void CollisionPainter::OnObservedCollision(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || collision.contacts.empty()) return;
  // The search goes up through the parents, so a collider on any child of a character counts.
  // Without a DeformableSystem the contact ends here, with no cut and no damage either.
  auto* deformable = other->gameObject().GetComponentInParent<DeformableSystem>();
  if (!deformable) return;
  const engine::ContactPoint& first = collision.contacts.front();
  PaintBodyAndClothes(*deformable, _bloodDecals, _clothDecals, first.point,
                      engine::math::LookRotation(-first.normal, transform().forward()));
  if (IThudraObject* target = FindThudraObject(&other->gameObject())) {
    InteractionData data;
    data.InteractionType = InteractionData::InteractionTypeCollision;
    data.Velocity = engine::Vector3(kVelocity);
    data.Point = first.point;
    data.Normal = first.normal;
    data.TagMask = thudraTagMask.GetTagMask();
    data.CompositionValue = 1;
    data.PriorityOverride = kPriorityOverride;
    data.ThisObject = &gameObject();
    data.OtherObject = &target->GetGameObject();
    // The id of the touched physics material is looked up only while material mapping is in use;
    // otherwise 0 is passed.
    const int32_t materialId = ThudraManagerInstance::UseMaterialMapping() ? PhysicMaterialIdOf(other) : 0;
    ThudraRaycastTrigger::Trigger(data, target, materialId, false);
  }
  // Cut and damage go to components on the rigidbody's own object, without a search in its
  // parents. A collider with no rigidbody is painted but not cut.
  if (engine::Rigidbody* body = other->attachedRigidbody()) {
    engine::GameObject& owner = body->gameObject();
    if (auto* detachable = owner.GetComponent<IDetachable>()) detachable->ReduceAttach(_detachValue, DetachType::Cut);
    if (auto* damageable = owner.GetComponent<IDamageable>()) damageable->TakeDamage(Damage(static_cast<float>(_damage)));
  }
}

void DestroySelfWhenCollided::OnObservedCollision(const engine::Collision& collision) {
  // Unsubscribing comes first so that further contacts neither raise the event again nor start a
  // second sequence.
  StopObserving();
  _doWhenStartDestroying.Raise();
  StartSequence(DestroyLater());
  if (!collision.contacts.empty())
    if (engine::Collider* own = collision.contacts.front().thisCollider) own->SetEnabled(false);
}

engine::Sequence DestroySelfWhenCollided::DestroyLater() {
  switch (_destroyAfterType) {
    case DestroyAfterType::Immediately: break;
    case DestroyAfterType::AfterFixedUpdate: co_await engine::NextFixedStep(); break;
    case DestroyAfterType::EndOfFrame: co_await engine::EndOfFrame(); break;
    case DestroyAfterType::AfterTime:
      // The delay is left to the engine, and the co_return skips the undelayed Destroy below.
      engine::Engine::Current().Destroy(&gameObject(), _timeToDestroyAfterCollided);
      co_return;
  }
  engine::Engine::Current().Destroy(&gameObject());
}

void FreezeWhenCollided::Awake() {
  // The override replaces the base Awake, so without this call the default observer would not be
  // found.
  ObservedCollisionReaction::Awake();
  if (!_targetRigidbody.Get()) _targetRigidbody = GetComponent<engine::Rigidbody>();
}

void FreezeWhenCollided::OnObservedCollision(const engine::Collision&) {
  if (engine::Rigidbody* body = _targetRigidbody.Get()) body->SetIsKinematic(true);
}

void HitForceCollisionApplyer::OnObservedCollision(const engine::Collision& collision) {
  if (!_forceParameters || !collision.rigidbody || collision.contacts.empty()) return;
  // A normal of (0, 1, 0) and a force of 50 push the other body with (0, -50, 0).
  collision.rigidbody->AddForce(-collision.contacts.front().normal * _forceParameters->Force(),
                                _forceParameters->ForceMode());
}

void CollisionSoftener::OnEnable() {
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetMaxDepenetrationVelocity(_maxDepenetrationVelocity);
}

ENGINE_REGISTER_COMPONENT(CollisionPainter, "bonebox.CollisionPainter")
ENGINE_REGISTER_COMPONENT(DestroySelfWhenCollided, "bonebox.DestroySelfWhenCollided")
ENGINE_REGISTER_COMPONENT(FreezeWhenCollided, "bonebox.FreezeWhenCollided")
ENGINE_REGISTER_COMPONENT(HitForceCollisionApplyer, "bonebox.HitForceCollisionApplyer")
ENGINE_REGISTER_COMPONENT(CollisionSoftener, "bonebox.CollisionSoftener")

}  // namespace bonebox
