/*
 * Turns hard contacts of body parts into blood and damage. Enabling the component gathers the
 * ignored colliders and hands them, with the blood system and the layer mask, to its senders,
 * which then subscribe to the contacts of their own parts; disabling ends those subscriptions. An
 * arriving contact is filtered by collider, strength and layer before blood plays and the part is
 * hurt.
 */
#include "game/combat/gore/CollisionDamage.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void DamageCollisionSender::Initialise(std::vector<const engine::Collider*> ignored, SplattersDrawer* drawer,
                                       engine::ParticleSystem* blood, int allowedLayers) {
  // Ending the former subscription first keeps a repeated call from handling each contact twice.
  Dispose();
  ignoredColliders = std::move(ignored);
  Drawer = drawer;
  Blood = blood;
  AllowedLayers = allowedLayers;
  if (HumanBodyPart* part = BodyPart.Get()) {
    _subscribedTo = part;
    // The handler keeps this sender's address, so the sender must not move in memory until Dispose
    // has run.
    _token = part->CollisionEnter.Subscribe([this](const engine::Collision& c, ICollisionEnter*) { OnContact(c); });
  }
}

void DamageCollisionSender::Dispose() {
  // Asks the part that holds the token, since the public BodyPart may have been changed meanwhile.
  if (HumanBodyPart* part = _subscribedTo.Get()) part->CollisionEnter.Unsubscribe(_token);
  _subscribedTo = {};
}

void DamageCollisionSender::OnContact(const engine::Collision& collision) {
  if (collision.contacts.empty()) return;
  const engine::ContactPoint& first = collision.contacts.front();
  if (std::find(ignoredColliders.begin(), ignoredColliders.end(), first.otherCollider) != ignoredColliders.end()) return;
  // An impulse of (3, 4, 0) has length 5, so a multiplier of 2 gives 10.
  const float m = glm::length(collision.impulse) * _impulseMultiplier;
  const engine::Collider* other = first.otherCollider ? first.otherCollider : collision.collider;
  // A value equal to the minimum is not enough. Layer 3 tests bit 8 of the mask, and a mask of -1
  // passes all layers.
  if (!(m > _minMagnitude) || !other || (AllowedLayers & (1 << other->gameObject().layer())) == 0) return;
  if (engine::ParticleSystem* blood = Blood.Get()) {
    blood->transform().SetPosition(first.point);
    blood->Play();
  }
  if (HumanBodyPart* part = BodyPart.Get()) part->TakeDamage(Damage(m));
}

void CollisionDamage::Configure(SplattersDrawer* drawer, engine::ParticleSystem* blood, int allowedLayers,
                                std::vector<DamageCollisionSender> senders, CollidersContainer* ignored) {
  // The old senders must unsubscribe before the vector is replaced, because their handlers point
  // into it.
  OnDisable();
  Drawer = drawer;
  Blood = blood;
  AllowedLayers = allowedLayers;
  _damageCollisionSenders = std::move(senders);
  _ignoredColliders = ignored;
  if (isActiveAndEnabled()) OnEnable();
}

void CollisionDamage::OnEnable() {
  // Every enabling hands each sender a fresh copy of the container's solid colliders.
  std::vector<const engine::Collider*> ignored;
  if (CollidersContainer* container = _ignoredColliders.Get())
    for (const auto& handle : container->CollidersInContainer())
      if (const engine::Collider* collider = handle.Get(); collider && !collider->isTrigger()) ignored.push_back(collider);
  for (DamageCollisionSender& sender : _damageCollisionSenders)
    sender.Initialise(ignored, Drawer.Get(), Blood.Get(), AllowedLayers);
}

void CollisionDamage::OnDisable() {
  for (DamageCollisionSender& sender : _damageCollisionSenders) sender.Dispose();
}

ENGINE_REGISTER_COMPONENT(CollisionDamage, "bonebox.CollisionDamage")

}  // namespace bonebox
