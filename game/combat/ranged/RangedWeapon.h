#pragma once
// The firearm as a component of its weapon's template ("FIREARM"), listed by reference among the
// entity's interactives. Each Shot casts one thin sphere from the muzzle (100 units, the shot
// layers, triggers included) and raises Shoted with what it found, on a miss too. Its one
// reaction of its own is the muzzle flash, subscribed from Init to Dispose, so an entity switched
// off and on any number of times flashes once per shot. Holders pace it (automatic fire every
// 60 / Firerate seconds); the weapon applies no spread and never reloads by itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/ranged/MuzzlePose.h"
#include "engine/core/Transform.h"
#include "game/combat/shotreactors/ShotReactors.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/ShootingContracts.h"

namespace bonebox {

// What a holder sees of a ranged weapon: an interactive that shoots, reloads and aims.
class IRangedWeapon : public IInteractive<IInteractable>, public IShootable, public IReloadeable, public IAimable {};

class RangedWeapon : public engine::Component, public IRangedWeapon {
 public:
  static constexpr float kShotRadius = 0.05f;
  static constexpr float kShotDistance = 100;

  engine::Event<> StopShoting;

  std::string_view Name() const override { return "FIREARM"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override { StopShoting.Raise(); }

  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return _uiShotButtonViewType; }
  engine::Transform* ShotPosition() const override { return _shotPosition.Get(); }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearmParameters; }
  const bonebox::AimableParameters& AimableParameters() const override { return _aimableParameters; }
  void Shot() override;
  void Shot(const engine::Vector3& position, const engine::Vector3& direction) override;
  void StopShooting() override { StopShoting.Raise(); }
  void Reload() override { Reloaded.Raise(this); }
  // Puts the muzzle back under the parent and at the local pose it had at the last Init.
  void Restore() override;

  // For weapons assembled in code.
  void SetShotPosition(engine::Transform* muzzle) { _shotPosition = muzzle; }
  void SetShotLayerMask(int mask) { _shotLayerMask = mask; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_shotLayerMask", &RangedWeapon::_shotLayerMask);
    f.Field("ShotPosition", &RangedWeapon::_shotPosition);
    f.Field("FirearmParameters", &RangedWeapon::_firearmParameters);
    f.Field("_playMuzzleFlashAfterShot", &RangedWeapon::_playMuzzleFlashAfterShot);
    f.Field("UIShotButtonViewType", &RangedWeapon::_uiShotButtonViewType);
    f.Field("AimableParameters", &RangedWeapon::_aimableParameters);
  }

 private:
  int _shotLayerMask = ~(1 << 2);
  engine::Handle<engine::Transform> _shotPosition;
  bonebox::FirearmParameters _firearmParameters;
  PlayMuzzleFlashAfterShot _playMuzzleFlashAfterShot;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::Bullets;
  bonebox::AimableParameters _aimableParameters;
  IInteractable* _interactable = nullptr;
  MuzzlePose _shotPose;
};

// The plain rifle: a ranged weapon with nothing added.
class Rifle : public RangedWeapon {};

}  // namespace bonebox
