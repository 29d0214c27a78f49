#pragma once
// The older gun family's base: a component that fires through its kind's TryShot and, once
// started, repeats the shot at its own cadence (60 / Firerate seconds of game time, the first at
// once) until stopped or until its object is switched off. Its shots are IShotData records.
// The family's generic TryShot(position, direction) is not offered: only the started sequence and
// the kinds' TryShot(muzzle) fire these guns.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/combat/ranged/older/OlderFirearmTypes.h"
#include "game/entities/interactive/CrosshairType.h"
#include "game/entities/interactive/Grabbable.h"
#include "game/entities/interactive/ShootingContracts.h"

namespace bonebox::older {

class Firearm : public engine::Component, public IShootable<const IShotData&>, public bonebox::IReloadeable {
 public:
  // Never raised: stopping the sequence is silent.
  engine::Event<> StopShoting;
  engine::Event<Firearm*> Empty;
  engine::Event<Firearm*> FirearmReloaded;

  void OnEnable() override;

  // (Re)starts the shooting sequence: a shot now, then one every 60 / Firerate seconds.
  void StartShooting();
  void StopShooting();
  bool IsShooting() const { return IsSequenceRunning(_shooting); }

  void NotifyAboutShot(const IShotData& shot) {
    if (Shot.HasSubscribers()) Shot.Raise(shot);
  }
  void NotifyAboutEmpty() {
    if (Empty.HasSubscribers()) Empty.Raise(this);
  }
  void NotifyAboutReload() {
    if (FirearmReloaded.HasSubscribers()) FirearmReloaded.Raise(this);
  }

  bonebox::Grabbable* Grabbable() const { return _grabbable.Get(); }
  older::HandlingType HandlingType() const { return _handlingType; }
  older::RecoilType RecoilType() const { return _recoilType; }
  bonebox::CrosshairType CrosshairType() const { return _crosshairType; }
  older::FiringType FiringType() const { return _firingType; }
  float Firerate() const { return _fireRate; }
  engine::Transform* ProjectilePosition() const { return _projectilePosition.Get(); }

  // One shot of the kind, from `shotPosition` (a kind may ignore it).
  virtual void TryShot(engine::Transform* shotPosition) = 0;

  // For guns assembled in code.
  void SetFireRate(float roundsPerMinute) { _fireRate = roundsPerMinute; }
  void SetProjectilePosition(engine::Transform* muzzle) { _projectilePosition = muzzle; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_grabbable", &Firearm::_grabbable);
    f.Field("_projectilePosition", &Firearm::_projectilePosition);
    f.Field("_handlingType", &Firearm::_handlingType);
    f.Field("_reloadingType", &Firearm::_reloadingType);
    f.Field("_recoilType", &Firearm::_recoilType);
    f.Field("_crosshairType", &Firearm::_crosshairType);
    f.Field("_firingType", &Firearm::_firingType);
    f.Field("_fireRate", &Firearm::_fireRate);
    f.Field("_reloadOnEnable", &Firearm::_reloadOnEnable);
  }

 private:
  engine::Sequence Shooting();

  engine::Handle<bonebox::Grabbable> _grabbable;
  engine::Handle<engine::Transform> _projectilePosition;
  older::HandlingType _handlingType = older::HandlingType::Pistol;
  older::ReloadingType _reloadingType = older::ReloadingType::Single;
  older::RecoilType _recoilType = older::RecoilType::Weak;
  bonebox::CrosshairType _crosshairType = bonebox::CrosshairType::Dot;
  older::FiringType _firingType = older::FiringType::Single;
  float _fireRate = 600;
  bool _reloadOnEnable = false;
  engine::SequenceHandle _shooting{};
};

}  // namespace bonebox::older
