#pragma once
// Hurts a character by the contacts of its body parts: each listed part turns a contact whose
// impulse (times its multiplier) exceeds its minimum, against an allowed layer, into blood at
// the contact and a damage of that size, which the character's damage system takes off its
// health. A gentle touch does nothing; the character's own colliders never hurt it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/gore/SplattersDrawer.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

class DamageCollisionSender {
 public:
  DamageCollisionSender() = default;
  DamageCollisionSender(HumanBodyPart* part, float minMagnitude, float impulseMultiplier)
      : BodyPart(part), _minMagnitude(minMagnitude), _impulseMultiplier(impulseMultiplier) {}

  engine::Handle<HumanBodyPart> BodyPart;

  void Initialise(std::vector<const engine::Collider*> ignoredColliders, SplattersDrawer* drawer,
                  engine::ParticleSystem* blood, int allowedLayers);
  void Dispose();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("BodyPart", &DamageCollisionSender::BodyPart);
    f.Field("_minMagnitude", &DamageCollisionSender::_minMagnitude);
    f.Field("_impulseMultiplier", &DamageCollisionSender::_impulseMultiplier);
  }

 private:
  void OnContact(const engine::Collision& collision);

  float _minMagnitude = 0;
  float _impulseMultiplier = 1;
  engine::Handle<SplattersDrawer> Drawer;  // handed on for the splats; the sender itself never uses it
  engine::Handle<engine::ParticleSystem> Blood;
  int AllowedLayers = -1;
  std::vector<const engine::Collider*> ignoredColliders;
  engine::Handle<HumanBodyPart> _subscribedTo;
  engine::SubscriptionToken _token;
};

class CollisionDamage : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  void Configure(SplattersDrawer* drawer, engine::ParticleSystem* blood, int allowedLayers,
                 std::vector<DamageCollisionSender> senders, CollidersContainer* ignored);
  const std::vector<DamageCollisionSender>& Senders() const { return _damageCollisionSenders; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Drawer", &CollisionDamage::Drawer);
    f.Field("Blood", &CollisionDamage::Blood);
    f.Field("AllowedLayers", &CollisionDamage::AllowedLayers);
    f.Field("_damageCollisionSenders", &CollisionDamage::_damageCollisionSenders);
    f.Field("_ignoredColliders", &CollisionDamage::_ignoredColliders);
  }

 private:
  engine::Handle<SplattersDrawer> Drawer;
  engine::Handle<engine::ParticleSystem> Blood;
  int AllowedLayers = -1;
  std::vector<DamageCollisionSender> _damageCollisionSenders;
  engine::Handle<CollidersContainer> _ignoredColliders;
};

}  // namespace bonebox
