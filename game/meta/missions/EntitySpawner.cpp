/*
 * Turns a catalogue id into a live entity at the spawner's own pose. Start or an outside caller
 * begins Spawn, which runs SpawnEntity without waiting and logs its failure; SpawnEntity waits for
 * the factory, prepares the result and only then announces it.
 */
#include "game/meta/missions/EntitySpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void EntitySpawner::Start() {
  if (_spawnOnEnable) Spawn();
}

void EntitySpawner::Spawn() {
  // The id is copied into the callback, which may run when the spawner no longer exists.
  SpawnEntity().Then([id = _resourceEntityID](const engine::Task<void>& done) {
    if (done.IsFaulted()) engine::log::Error("[MISSION] The spawner could not create \"" + id + "\": " + done.ErrorMessage());
  });
}

engine::Task<void> EntitySpawner::SpawnEntity() {
  co_await engine::OwnedBy(this);
  if (!_entitiesFactory) throw std::runtime_error("no entities factory");
  const engine::Vector3 position = transform().position();
  const engine::Quaternion rotation = transform().rotation();
  InteractableObject* entity = _isProp ? co_await _entitiesFactory->CreateProp(_resourceEntityID, position, rotation, nullptr)
                                       : co_await _entitiesFactory->CreateCharacter(_resourceEntityID, position, rotation, true);
  if (!entity) co_return;
  if (_isProp) StartSequence(PlaceAfterStep(engine::Handle<InteractableObject>(entity)));
  if (_setKinematicOnSpawn)
    if (auto* body = entity->gameObject().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  // Raised last, so subscribers receive an entity whose body is already kinematic if that was
  // asked for; a prop's second placement is still to come.
  EntitySpawned.Raise(entity);
}

engine::Sequence EntitySpawner::PlaceAfterStep(engine::Handle<InteractableObject> entity) {
  co_await engine::NextFixedStep{};
  // The prop may have been destroyed during the wait, so the handle is resolved again here.
  InteractableObject* placed = entity.Get();
  engine::Transform* root = placed ? placed->Root() : nullptr;
  if (!root) co_return;
  root->SetPosition(transform().position());
  root->SetRotation(transform().rotation());
}

ENGINE_REGISTER_COMPONENT(EntitySpawner, "bonebox.EntitySpawner")

}  // namespace bonebox
