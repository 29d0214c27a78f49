/*
 * Builds one record per explosion and raises it to the reactors. Init hands this explosive to them
 * so that they can subscribe, and Dispose lets them go. Explode gathers the contacts, centre,
 * radius and ground test before it raises the event, so the reactors share one record taken before
 * any of them acts.
 */
#include "game/combat/explosions/Explodeable.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace bonebox {

void Explodeable::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  for (auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
}

void Explodeable::Dispose() {
  for (auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
}

engine::Vector3 Explodeable::Center() const {
  if (engine::Transform* centre = _explodePosition.Get()) return centre->position();
  // Without a centre of its own the explosive goes off at its entity.
  IInteractable* entity = Interactable();
  // With no entity, or one without a root, the centre falls back to the world origin.
  engine::Transform* root = entity ? entity->Root() : nullptr;
  return root ? root->position() : engine::Vector3(0);
}

ExplodePositionType Explodeable::LandOrAir(const engine::Vector3& centre) const {
  const ExplosionParameters* parameters = _explosionParameters.get();
  // Without parameters no ray is cast and the result is Air.
  if (!parameters) return ExplodePositionType::Air;
  engine::RaycastHit hit;
  // With the default distance of 1, ground 0.8 below the centre gives Land and ground 1.2 below
  // gives Air.
  const bool ground = engine::Physics::Raycast(centre, engine::Vector3(0, -1, 0), hit, parameters->CheckLandDistance(),
                                               parameters->LandLayerMask(), engine::QueryTriggerInteraction::Ignore);
  return ground ? ExplodePositionType::Land : ExplodePositionType::Air;
}

void Explodeable::Explode() {
  ExplosionData data;
  data.ExplosionContacts = GetExplosionContactsWhenExplode();
  data.ExplosionPosition = Center();
  data.ExplosionRadius = _explosionParameters ? _explosionParameters->ExplodeRadius() : 0;
  data.ExplodePositionType = LandOrAir(data.ExplosionPosition);
  // Every body the blast knocks over or kills drops its pairs in the world; they go in one walk.
  engine::PhysicsWorld::RefilterBatch refilter(engine::PhysicsWorld::Of(engine::Engine::Current()));
  if (Exploded.HasSubscribers()) Exploded.Raise(data);
}

void Explodeable::NotifyAboutExplosion(const ExplosionData& data) { Exploded.Raise(data); }

}  // namespace bonebox
