#pragma once
// The fighting part of the character: aims, and punches and kicks with its own arm and leg when
// the hands hold no weapon. A punch or kick opens a hit window of `kHitWindow` seconds in which
// the limb is tested at the end of every frame; the first contact ends the window, so one blow
// hits once. A new blow restarts the window.
//
// Firing and swinging need the weapons' firing and melee roles in the hand; the inventory holds
// none until a held thing offers one, so Shot, Hit and StopShooting find nothing to act on.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/CharacterLimb.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class CharacterAnimator;

class CharacterCombat : public engine::Component, public IInteractive<IInteractable>, public ICharacterCombat {
 public:
  static constexpr float kHitWindow = 2.0f;
  static constexpr float kMeleeImmunity = 1000;

  std::string_view Name() const override { return "CHARACTER COMBAT"; }
  IInteractable* Interactable() const override { return _interactable; }
  void StopInteract() override;
  void Init(IInteractable* interactable) override;
  void Dispose() override;

  IAimable* CurentAimable() const override { return nullptr; }
  bool IsAiming() const override { return _isAiming; }
  void Aim(bool aim) override;
  IShootable* CurentShootable() const override;
  bool ShotFromPlayer() const override { return _shotFromPlayer; }
  void SetShotFromPlayer(bool fromPlayer) override { _shotFromPlayer = fromPlayer; }
  void Shot() override {}
  void Shot(const engine::Vector3&) override {}
  void StopShooting() override {}
  IHittable* CurentHittable() const override;
  void Hit() override {}
  void Punch() override;
  void Kick() override;

  bool HitWindowOpen() const { return static_cast<bool>(_combating); }
  void SetParts(CharacterInventory* inventory, CharacterPuppet* locomotion, CharacterAnimator* animator,
                engine::BehaviourPuppet* puppet, CollidersContainer* bodyColliders) {
    _characterInventory = inventory;
    _locomotion = locomotion;
    _animator = animator;
    _puppet = puppet;
    _characterBodyColliders = bodyColliders;
  }
  void SetLimbs(CharacterLimb* arm, CharacterLimb* leg) {
    _characterArmLimb = arm;
    _characterLegLimb = leg;
  }

  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_puppet", &CharacterCombat::_puppet);
    f.Field("_characterController", &CharacterCombat::_locomotion);
    f.Field("_characterAnimator", &CharacterCombat::_animator);
    f.Field("_characterInventory", &CharacterCombat::_characterInventory);
    f.Field("_characterLegLimb", &CharacterCombat::_characterLegLimb);
    f.Field("_characterArmLimb", &CharacterCombat::_characterArmLimb);
    f.Field("_characterBodyColliders", &CharacterCombat::_characterBodyColliders);
  }

 private:
  bool MayUseLimbs() const;
  void OpenHitWindow(CharacterLimb* limb);
  engine::Sequence HitWindow(engine::Handle<CharacterLimb> limb, float time);

  engine::Handle<engine::BehaviourPuppet> _puppet;
  engine::Handle<CharacterPuppet> _locomotion;
  engine::Handle<CharacterAnimator> _animator;
  engine::Handle<CharacterInventory> _characterInventory;
  engine::Handle<CharacterLimb> _characterLegLimb;
  engine::Handle<CharacterLimb> _characterArmLimb;
  engine::Handle<CollidersContainer> _characterBodyColliders;
  IInteractable* _interactable = nullptr;
  engine::SubscriptionToken _handChanged{};
  bool _subscribed = false;
  bool _isAiming = false;
  bool _shotFromPlayer = false;
  engine::SequenceHandle _combating{};
};

}  // namespace bonebox
