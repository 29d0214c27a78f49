/*
 * Carries damage from senders through body parts to health, then on to the system's own listeners.
 * Enabling binds the parts to the health container and their senders and subscribes the system to
 * each part; disabling undoes both. A part lowers the health before it raises its event, so the
 * system sees the new health when it decides whether to kill the puppet.
 */
#include "game/combat/bodyparts/CharacterDamageSystem.h"

#include <algorithm>

#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

CharacterBodyPart::CharacterBodyPart(std::string name, std::vector<DamageMultiplier> multipliers,
                                     std::vector<IDamageable*> senders)
    : _bodyPartName(std::move(name)), _damageMultipliers(std::move(multipliers)) {
  for (IDamageable* sender : senders) _damageSenders.emplace_back(sender);
}

float CharacterBodyPart::GetMultiplier(DamageType type) const {
  for (const DamageMultiplier& m : _damageMultipliers)
    if (m.DamageType == type) return m.Multiplier;
  return 1;
}

void CharacterBodyPart::Init(HealthContainer* health) {
  // Drops earlier subscriptions, so a repeated Init does not count one damage twice.
  Dispose();
  _healthContainer = health;
  for (const engine::Handle<IDamageable>& handle : _damageSenders) {
    IDamageable* sender = handle.Get();
    if (!sender) continue;
    _subscriptions.push_back({handle, sender->DamageTaken.Subscribe([this](Damage d, IDamageable* s) { OnDamage(d, s); })});
  }
}

void CharacterBodyPart::Dispose() {
  // A sender that is gone by now yields null and is skipped.
  for (const Subscription& s : _subscriptions)
    if (IDamageable* sender = s.sender.Get()) sender->DamageTaken.Unsubscribe(s.token);
  _subscriptions.clear();
}

// A damage of 15 with multiplier 1.5 gives 22.5 and takes 22 health; listeners get the unscaled
// damage.
void CharacterBodyPart::OnDamage(const Damage& damage, IDamageable* sender) {
  // The health ignores a decrease once it is at 0, so a part keeps reporting after death.
  if (HealthContainer* health = _healthContainer.Get())
    health->DecreaseHealthCount(TruncateDamage(damage.DamageCount * GetMultiplier(damage.DamageType)));
  DamageTaked.Raise(this, damage, sender);
}

// If parts share a sender, the first part listed is returned.
CharacterBodyPart* CharacterDamageSystem::BodyPartOf(const IDamageable* sender) const {
  for (const auto& part : _characterBodyParts) {
    if (!part) continue;
    for (const auto& s : part->DamageSenders())
      if (s.Get() == sender) return part.get();
  }
  return nullptr;
}

void CharacterDamageSystem::OnEnable() {
  if (_subscribed) return;
  for (const auto& part : _characterBodyParts) {
    if (!part) continue;
    part->Init(_healthContainer.Get());
    _tokens.push_back(part->DamageTaked.Subscribe([this](CharacterBodyPart*, Damage d, IDamageable* s) { React(d, s); }));
  }
  _subscribed = true;
}

void CharacterDamageSystem::OnDisable() {
  if (!_subscribed) return;
  // Counts only non-null parts, as OnEnable did when it stored the tokens, so each token meets the
  // part it came from.
  size_t i = 0;
  for (const auto& part : _characterBodyParts) {
    if (!part) continue;
    part->Dispose();
    // A part added since enabling has no token.
    if (i < _tokens.size()) part->DamageTaked.Unsubscribe(_tokens[i]);
    ++i;
  }
  _tokens.clear();
  _subscribed = false;
}

void CharacterDamageSystem::React(const Damage& damage, IDamageable* sender) {
  _lastDamageSender = damage.DamageSender;
  _lastDamage = damage;
  _lastDamageReceiver.Reset(sender);
  // Listeners run after the last-damage fields are set and before the health is checked for the
  // kill.
  DamageTaked.Raise(damage, sender);
  const HealthContainer* health = _healthContainer.Get();
  if (!health || health->CurentHealth() > 0) return;
  // Every damage after death kills again: a puppet that was revived meanwhile goes down too.
  if (RagdollCharacterController* character = _character.Get())
    if (engine::PuppetMaster* puppet = character->PuppetRig()) puppet->Kill();
}

ENGINE_REGISTER_TYPE(CharacterBodyPart, "bonebox.CharacterBodyPart", CharacterBodyPart)
ENGINE_REGISTER_COMPONENT(CharacterDamageSystem, "bonebox.CharacterDamageSystem")

}  // namespace bonebox
