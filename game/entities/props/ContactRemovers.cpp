/*
 * Turns collision and trigger callbacks into removals, with both components sharing one helper
 * that decides how the object goes.
 */
#include "game/entities/props/ContactRemovers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void DestroyObjectOrEntity(engine::GameObject& object) {
  // Several contacts can name the same object, so a repeat call for one already on its way out
  // stops here.
  if (object.IsBeingDestroyed()) return;
  // Comparing with Root() keeps an entity alive when the object carrying its component is not its
  // root.
  if (auto* entity = object.GetComponent<InteractableObject>(); entity && entity->Root() == &object.transform()) {
    entity->Destroy();
    return;
  }
  engine::Engine::Current().Destroy(&object);
}

void DestroyOnCollide::OnCollisionEnter(const engine::Collision&) { DestroyObjectOrEntity(gameObject()); }

void Killer::OnTriggerEnter(engine::Collider& other) { DestroyObjectOrEntity(other.gameObject()); }

ENGINE_REGISTER_COMPONENT(DestroyOnCollide, "bonebox.DestroyOnCollide")
ENGINE_REGISTER_COMPONENT(Killer, "bonebox.Killer")

}  // namespace bonebox
