#pragma once
// The fighting part of the character: aims and fires the gun in its hand (one shot, or automatic
// fire every 60 / Firerate seconds until stopped), swings the melee weapon in its hand, and
// punches and kicks with its own arm and leg when the hands hold no weapon. A punch, kick or swing
// opens a hit window of `kHitWindow` seconds in which the limb or blade is tested at the end of
// every frame; the first contact ends the window, so one blow hits once. A new blow restarts it.
//
// Automatic fire ends whenever the hand changes (a gun let go or swapped is never fired on), and
// every pass asks the hand again, so a gun destroyed in the hand stops the fire too.
//
// A held gun points where the character aims (turned about its handle after the animation), so
// its own shots go along the aim. Shots of the player's character follow the player's view: a ray from the main camera along its
// forward axis (skipping the character's own body, which stands in front of a third-person view)
// gives the point the gun fires at; with nothing under the view the shot goes along it.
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
class UserControlThirdPerson;

class CharacterCombat : public engine::Component, public IInteractive<IInteractable>, public ICharacterCombat {
 public:
  static constexpr float kHitWindow = 2.0f;
  static constexpr float kMeleeImmunity = 1000;
  static constexpr int kMostShotsPerFrame = 4;
  static constexpr float kDueTolerance = 1e-4f;  // s: float time reads a due moment a hair early

  std::string_view Name() const override { return "CHARACTER COMBAT"; }
  IInteractable* Interactable() const override { return _interactable; }
  void StopInteract() override;
  void Init(IInteractable* interactable) override;
  void Dispose() override;

  IAimable* CurentAimable() const override;
  bool IsAiming() const override { return _isAiming; }
  void Aim(bool aim) override;
  IShootable* CurentShootable() const override;
  bool ShotFromPlayer() const override { return _shotFromPlayer; }
  void SetShotFromPlayer(bool fromPlayer) override { _shotFromPlayer = fromPlayer; }
  void Shot() override;
  void Shot(const engine::Vector3& point) override;
  // Straight to the gun: no recoil and no Shoted.
  void Shot(const engine::Vector3& position, const engine::Vector3& direction);
  void StopShooting() override;
  bool Firing() const { return IsSequenceRunning(_firing); }
  IHittable* CurentHittable() const override;
  void Hit() override;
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
  void SetRayCameraLayers(int layers) { _rayCamera = layers; }
  void SetLimbs(CharacterLimb* arm, CharacterLimb* leg) {
    _characterArmLimb = arm;
    _characterLegLimb = leg;
  }

  void OnDisable() override;
  void LateUpdate() override;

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
    f.Field("_rayCamera", &CharacterCombat::_rayCamera);
    f.Field("_controlls", &CharacterCombat::_controls);
  }

 private:
  bool MayUseLimbs() const;
  void OpenHitWindow(CharacterLimb* limb);
  void OpenWeaponWindow(IHittable* weapon);
  void StopHitWindow();
  engine::Sequence HitWindow(engine::Handle<CharacterLimb> limb, float time);
  engine::Sequence WeaponWindow(engine::Handle<IHittable> weapon, float time);
  void FireOnce(IShootable& shootable);
  engine::Sequence AutomaticFire();
  void StopAutomaticFire();
  void OnHandChanged();
  // Where the player's view points the gun: toward what the view ray meets, else along it.
  engine::Vector3 PlayerAimDirection(const engine::Vector3& from) const;
  // The point a gun held at `from` aims at: the player's view, else where the character looks.
  engine::Vector3 AimPoint(const engine::Vector3& from) const;

  engine::Handle<engine::BehaviourPuppet> _puppet;
  engine::Handle<CharacterPuppet> _locomotion;
  engine::Handle<CharacterAnimator> _animator;
  engine::Handle<CharacterInventory> _characterInventory;
  engine::Handle<CharacterLimb> _characterLegLimb;
  engine::Handle<CharacterLimb> _characterArmLimb;
  engine::Handle<CollidersContainer> _characterBodyColliders;
  engine::Handle<UserControlThirdPerson> _controls;
  IInteractable* _interactable = nullptr;
  engine::SubscriptionToken _handChanged{};
  bool _subscribed = false;
  bool _isAiming = false;
  bool _shotFromPlayer = false;
  int _rayCamera = ~(1 << 2);
  engine::SequenceHandle _combating{};
  engine::SequenceHandle _firing{};
};

}  // namespace bonebox
