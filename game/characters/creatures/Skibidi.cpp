/*
 * Gathers the shootables of the mounted guns at start, then fires or stops them all together. The
 * volley timing comes from Creature, and each gun gets its own origin and direction.
 */
#include "game/characters/creatures/Skibidi.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void Skibidi::Start() {
  Creature::Start();
  // Clearing first keeps a repeated Start from listing a gun twice, which would double its shots.
  shootables.clear();
  for (const auto& gun : _mountedGuns) {
    InteractableObject* entity = gun.Get();
    IShootable* shootable = nullptr;
    if (entity && entity->TryGetInteractive(shootable)) shootables.push_back(shootable);
  }
}

void Skibidi::FireVolley() {
  for (IShootable* shootable : shootables) {
    engine::Transform* muzzle = shootable->ShotPosition();
    const engine::Vector3 from = muzzle ? muzzle->position() : transform().position();
    engine::Vector3 origin = from;
    engine::Vector3 direction(0.0f);
    // The barrel takes priority, even while another mind steers the creature.
    if (_shotFromGuns) {
      direction = muzzle ? muzzle->forward() : transform().forward();
    } else if (!OtherMindController() || !CameraAim(origin, direction)) {
      origin = from;
      direction = AimFrom(from);
    }
    shootable->Shot(origin, direction);
  }
}

void Skibidi::StopGuns() {
  for (IShootable* shootable : shootables) shootable->StopShooting();
}

ENGINE_REGISTER_TYPE(Skibidi, "bonebox.Skibidi", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
