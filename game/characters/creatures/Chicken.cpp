/*
 * Finds the firing gun once, when the entity initialises the chicken, then sends the volleys timed
 * by Creature through it. Stopping goes to the separate eye laser instead.
 */
#include "game/characters/creatures/Chicken.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void Chicken::Init(IInteractable* entity) {
  Creature::Init(entity);
  _eyes = nullptr;
  if (!entity) return;
  // A template with fewer interactives, or another kind second, leaves the chicken unarmed.
  const auto interactives = entity->Interactives();
  if (interactives.size() > kEyesIndex) _eyes = dynamic_cast<IShootable*>(interactives[kEyesIndex].Get());
}

void Chicken::FireVolley() {
  if (!_eyes) return;
  engine::Transform* muzzle = _eyes->ShotPosition();
  const engine::Vector3 from = muzzle ? muzzle->position() : transform().position();
  engine::Vector3 origin = from;
  engine::Vector3 direction(0.0f);
  // CameraAim is asked only while another mind is set. If it fails, the shot starts at the muzzle
  // and follows AimFrom, which is zero without a solver.
  if (!OtherMindController() || !CameraAim(origin, direction)) {
    origin = from;
    direction = AimFrom(from);
  }
  _eyes->Shot(origin, direction);
}

void Chicken::StopGuns() {
  if (SkibidiRayEyes* laser = _skibidiEyes.Get()) laser->StopShooting();
}

ENGINE_REGISTER_TYPE(Chicken, "bonebox.Chicken", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
