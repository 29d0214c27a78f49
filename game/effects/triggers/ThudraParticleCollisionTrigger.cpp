/*
 * Turns particle collisions into interactions, from either side of the hit. If a particle system
 * is assigned, this object is the emitter: its main target plays and the struck object is the
 * other side. If none is assigned, the particles come from the other object and the struck object
 * plays. OnParticleCollision collects the events into a reused list, and ProcessEvent works out
 * the roles and velocities for each one, then sends either one interaction per material in the
 * other object's composition or a single one with a tag mask.
 */
#include "game/effects/triggers/ThudraParticleCollisionTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

// The collider of type C a particle event names: the one with the event's id on the hit object,
// else the object's first collider of that type.
template <class C>
const C* EventCollider(const engine::ParticleCollisionEvent& event) {
  const engine::GameObject* object = event.collider.Get();
  if (!object) return nullptr;
  const C* first = nullptr;
  // Walked in place: per-event work must not allocate.
  for (const auto& component : object->components()) {
    const C* c = dynamic_cast<const C*>(component.get());
    if (!c) continue;
    // An id match wins over order: with colliders 11 and 12 and an event naming 12, the second is
    // returned. An id that is not found falls back to the first.
    if (static_cast<int>(c->GetInstanceID()) == event.colliderId) return c;
    if (!first) first = c;
  }
  return first;
}

// The physics material of the collider a particle hit: a 3D collider's, else a 2D collider's,
// else none (0).
int32_t EventPhysicsMaterialId(const engine::ParticleCollisionEvent& event) {
  // The 3D search runs first, so on an object with both kinds the 2D collider is not considered.
  if (const engine::Collider* collider = EventCollider<engine::Collider>(event)) return PhysicMaterialIdOf(collider);
  return PhysicMaterialIdOf(EventCollider<engine::Collider2D>(event));
}

}  // namespace

void ThudraParticleCollisionTrigger::OnParticleCollision(engine::GameObject& other) {
  // Asked once per callback, not per event, so one pass lets all of its events play.
  if (!PassesGate()) return;
  // The list is a member kept between callbacks. If neither system is found below, it stays empty
  // and nothing plays.
  collisionEvents.clear();
  if (engine::ParticleSystem* emitter = _particles.Get()) {
    emitter->GetCollisionEvents(other, collisionEvents);
  } else if (engine::ParticleSystem* incoming = other.GetComponent<engine::ParticleSystem>()) {
    incoming->GetCollisionEvents(gameObject(), collisionEvents);
  }
  for (const engine::ParticleCollisionEvent& event : collisionEvents) ProcessEvent(event, other);
}

void ThudraParticleCollisionTrigger::ProcessEvent(const engine::ParticleCollisionEvent& event, engine::GameObject& other) {
  // Decides the roles for the rest of the method: who plays, whose velocity is the particle's, and
  // whether the hit collider's material is read.
  const bool emitting = _particles.Get() != nullptr;
  engine::GameObject* eventObject = event.collider.Get();
  IThudraObject* playing = emitting ? static_cast<IThudraObject*>(MainTarget()) : getThudraObject(eventObject);
  if (!playing) {
    engine::log::Error("[THUDRA] No Thudra object found for the trigger on " + gameObject().name() + ".");
    return;
  }
  IThudraObject* otherObject = FindThudraObject(emitting ? eventObject : &other);
  // A particle contributes linear velocity alone; its second velocity part is zero.
  const VelocityData particleVelocity(event.velocity, engine::Vector3(0));
  VelocityData own, others;
  if (emitting) {
    own = particleVelocity;
    // A struck object without a Thudra object counts as standing still, so the relative velocity
    // is the particle's own.
    others = otherObject ? otherObject->GetVelocityDataAtPoint(event.intersection) : VelocityData();
  } else {
    own = playing->GetVelocityDataAtPoint(event.intersection);
    others = particleVelocity;
  }
  const engine::Vector3 relative = own.TotalPointVelocity() - others.TotalPointVelocity();

  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  data.Velocity = relative;
  data.Point = event.intersection;
  data.Normal = event.normal;
  data.ThisObject = &gameObject();
  // Composition needs an object to ask. Without one, or with the option off, the single
  // interaction below is used.
  if (otherObject && UseMaterialComposition()) {
    data.OtherObject = &otherObject->GetGameObject();
    std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
    const int n = otherObject->GetMaterialCompositionNonAlloc(event.intersection, buffer);
    for (int i = 0; i < n; ++i) {
      const ThudraMaterialComposition entry = buffer[static_cast<size_t>(i)];
      // Entries without weight or without a material would add nothing, so they are skipped.
      if (entry.CompositionValue <= 0 || !entry.Material) continue;
      // Each material gets a fresh copy of the common data, so no mask or weight carries over from
      // the entry before.
      InteractionData composed = data;
      composed.TagMask = entry.Material->MaterialTagsMask();
      composed.CompositionValue = entry.CompositionValue;
      invokeTriggeredEvent(composed, playing);
      ThudraManagerInstance::ProcessInteraction(composed, playing);
    }
    // Returns even if no entry played; the single interaction below is not a fallback for an empty
    // composition.
    return;
  }
  // When this side is the one being hit, the event's collider is not the other side's, so its
  // material is not looked up and 0 is passed.
  const int32_t physicsMaterialId = emitting ? EventPhysicsMaterialId(event) : 0;
  data.TagMask = getOtherObjectTagMask(otherObject, event.intersection, physicsMaterialId, otherObject != nullptr);
  // One undivided surface, so it carries the full weight.
  data.CompositionValue = 1;
  data.OtherObject = eventObject;
  invokeTriggeredEvent(data, playing);
  ThudraManagerInstance::ProcessInteraction(data, playing);
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraParticleCollisionTrigger, "bonebox.ThudraParticleCollisionTrigger")
