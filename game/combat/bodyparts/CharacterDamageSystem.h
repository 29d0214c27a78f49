#pragma once
// A ragdoll character's damage system: its body parts (set on the template, each a name, the
// damage senders it listens to and a multiplier per kind of damage) turn each damage a sender
// reports into lost health, truncate(amount × multiplier) with the first multiplier listed for
// that kind (1 when none is). The system remembers the last damage, tells its listeners, and kills
// the character's puppet whenever health is gone, for a damage after death too.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/damage/DamageContracts.h"

namespace bonebox {

struct DamageMultiplier {
  bonebox::DamageType DamageType = bonebox::DamageType::None;
  float Multiplier = 1;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("DamageType", &DamageMultiplier::DamageType);
    f.Field("Multiplier", &DamageMultiplier::Multiplier);
  }
};

// One named part of the body (a head, a torso, an arm) over the damage senders it is made of.
class CharacterBodyPart {
 public:
  engine::Event<CharacterBodyPart*, Damage, IDamageable*> DamageTaked;

  CharacterBodyPart() = default;
  CharacterBodyPart(std::string name, std::vector<DamageMultiplier> multipliers, std::vector<IDamageable*> senders);
  virtual ~CharacterBodyPart() { Dispose(); }

  const std::string& BodyPartName() const { return _bodyPartName; }
  float GetMultiplier(DamageType type) const;
  const std::vector<engine::Handle<IDamageable>>& DamageSenders() const { return _damageSenders; }

  void Init(HealthContainer* health);
  void Dispose();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("BodyPartName", &CharacterBodyPart::_bodyPartName);
    f.Field("_damageMultipliers", &CharacterBodyPart::_damageMultipliers);
    f.Field("_damageSenders", &CharacterBodyPart::_damageSenders);
  }

 private:
  void OnDamage(const Damage& damage, IDamageable* sender);

  std::string _bodyPartName;
  std::vector<DamageMultiplier> _damageMultipliers;
  std::vector<engine::Handle<IDamageable>> _damageSenders;
  engine::Handle<HealthContainer> _healthContainer;
  struct Subscription {
    engine::Handle<IDamageable> sender;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _subscriptions;
};

class CharacterDamageSystem : public engine::Component, public IDamageTakedSource {
 public:
  engine::Event<Damage, IDamageable*> DamageTaked;

  engine::SubscriptionToken SubscribeDamageTaked(std::function<void()> handler) override {
    return DamageTaked.Subscribe([handler = std::move(handler)](const Damage&, IDamageable*) { handler(); });
  }
  void UnsubscribeDamageTaked(engine::SubscriptionToken token) override { DamageTaked.Unsubscribe(token); }

  engine::Transform* LastDamageSender() const { return _lastDamageSender.Get(); }
  void SetLastDamageSender(engine::Transform* sender) { _lastDamageSender = sender; }
  const Damage& LastDamage() const { return _lastDamage; }
  void SetLastDamage(const Damage& damage) { _lastDamage = damage; }
  IDamageable* LastDamageReceiver() const { return _lastDamageReceiver.Get(); }
  void SetLastDamageReceiver(IDamageable* receiver) { _lastDamageReceiver.Reset(receiver); }

  const std::vector<std::unique_ptr<CharacterBodyPart>>& BodyParts() const { return _characterBodyParts; }
  // The part a damage sender belongs to, or none.
  CharacterBodyPart* BodyPartOf(const IDamageable* sender) const;

  void OnEnable() override;
  void OnDisable() override;

  // For characters assembled in code; takes effect at the next enable.
  void SetCharacter(RagdollCharacterController* character) { _character = character; }
  void SetHealthContainer(HealthContainer* health) { _healthContainer = health; }
  void AddBodyPart(std::unique_ptr<CharacterBodyPart> part) { _characterBodyParts.push_back(std::move(part)); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_character", &CharacterDamageSystem::_character);
    f.Field("_healthContainer", &CharacterDamageSystem::_healthContainer);
    f.Field("_characterBodyParts", &CharacterDamageSystem::_characterBodyParts);
  }

 private:
  void React(const Damage& damage, IDamageable* sender);

  engine::Handle<RagdollCharacterController> _character;
  engine::Handle<HealthContainer> _healthContainer;
  std::vector<std::unique_ptr<CharacterBodyPart>> _characterBodyParts;
  engine::Handle<engine::Transform> _lastDamageSender;
  Damage _lastDamage;
  engine::Handle<IDamageable> _lastDamageReceiver;
  std::vector<engine::SubscriptionToken> _tokens;
  bool _subscribed = false;
};

}  // namespace bonebox
