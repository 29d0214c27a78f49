#include "game/characters/CharacterCombat.h"

#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/CharacterLimb.h"
#include "game/characters/CharacterPuppet.h"

namespace bonebox {

void CharacterCombat::Init(IInteractable* interactable) {
  _interactable = interactable;
  if (_subscribed) return;
  if (CharacterInventory* inventory = _characterInventory.Get()) {
    // An empty hand cannot aim.
    _handChanged = inventory->HandedObjectChanged.Subscribe([this] {
      const CharacterInventory* hand = _characterInventory.Get();
      if (hand && !hand->GrabbableInHand()) Aim(false);
    });
    _subscribed = true;
  }
}

void CharacterCombat::Dispose() {
  if (!_subscribed) return;
  if (CharacterInventory* inventory = _characterInventory.Get()) inventory->HandedObjectChanged.Unsubscribe(_handChanged);
  _subscribed = false;
}

void CharacterCombat::StopInteract() { Dispose(); }

void CharacterCombat::OnDisable() {
  StopSequence(_combating);
  _combating = {};
}

IShootable* CharacterCombat::CurentShootable() const {
  const CharacterInventory* inventory = _characterInventory.Get();
  return inventory ? inventory->ShootableInHand() : nullptr;
}

IHittable* CharacterCombat::CurentHittable() const {
  const CharacterInventory* inventory = _characterInventory.Get();
  return inventory ? inventory->HittableInHand() : nullptr;
}

void CharacterCombat::Aim(bool aim) {
  if (aim && !CurentShootable()) return;
  if (aim != _isAiming) Aimed.Raise(this, CurentAimable(), aim);
  _isAiming = aim;
  if (CharacterAnimator* animator = _animator.Get()) animator->Aim(aim);
}

bool CharacterCombat::MayUseLimbs() const {
  const CharacterPuppet* locomotion = _locomotion.Get();
  return locomotion && locomotion->onGround() && !CurentShootable() && !CurentHittable();
}

void CharacterCombat::Punch() {
  if (!MayUseLimbs()) return;
  if (engine::BehaviourPuppet* puppet = _puppet.Get()) puppet->BoostImmunity(kMeleeImmunity);
  OpenHitWindow(_characterArmLimb.Get());
  if (CharacterAnimator* animator = _animator.Get()) animator->Punch();
}

void CharacterCombat::Kick() {
  if (!MayUseLimbs()) return;
  OpenHitWindow(_characterLegLimb.Get());
  if (engine::BehaviourPuppet* puppet = _puppet.Get()) puppet->BoostImmunity(kMeleeImmunity);
  if (CharacterAnimator* animator = _animator.Get()) animator->Kick();
}

void CharacterCombat::OpenHitWindow(CharacterLimb* limb) {
  StopSequence(_combating);
  _combating = {};
  if (!limb || !isActiveAndEnabled()) return;
  _combating = StartSequence(HitWindow(engine::Handle<CharacterLimb>(limb), kHitWindow));
}

engine::Sequence CharacterCombat::HitWindow(engine::Handle<CharacterLimb> limb, float time) {
  float timer = time;
  while (timer > 0) {
    co_await engine::EndOfFrame{};
    timer -= engine::Time::deltaTime();
    CharacterLimb* l = limb.Get();
    if (!l || l->Hit(_characterBodyColliders.Get())) break;
  }
  _combating = {};
}

ENGINE_REGISTER_TYPE(CharacterCombat, "bonebox.CharacterCombat", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
