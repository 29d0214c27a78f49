#pragma once
// The gun interactive ("FIREARM"). It owns no ammunition, pace or effect: each Shot casts one
// thin sphere along the aim (fixed reach, the shot layers, triggers included), packs what it
// found into a ShotData and raises Shoted, on a miss too. Everything a shot does is done by the
// reactors of its template, subscribed in list order from Init to Dispose. The holder decides
// when shots happen (automatic fire every 60 / Firerate seconds).
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class Firearm : public PlainInteractive, public IShootable, public IReloadeable, public IAimable {
 public:
  static constexpr float kShotRadius = 0.05f;
  static constexpr float kShotDistance = 100;

  engine::Event<> StopShoting;

  std::string_view Name() const override { return "FIREARM"; }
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
  // Puts the muzzle back where Init found it, after a holder moved it.
  void Restore() override;

  // For guns assembled in code.
  void SetShotPosition(engine::Transform* muzzle) { _shotPosition = muzzle; }
  void SetShotLayerMask(int mask) { _shotLayerMask = mask; }
  void SetFirearmParameters(const bonebox::FirearmParameters& p) { _firearmParameters = p; }
  void AddReactor(std::unique_ptr<IReactor<IShootable>> reactor) { _reactors.push_back(std::move(reactor)); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_shotLayerMask", &Firearm::_shotLayerMask);
    f.Field("ShotPosition", &Firearm::_shotPosition);
    f.Field("FirearmParameters", &Firearm::_firearmParameters);
    f.Field("AimableParameters", &Firearm::_aimableParameters);
    f.Field("UIShotButtonViewType", &Firearm::_uiShotButtonViewType);
    f.Field("Reactors", &Firearm::_reactors);
  }

 private:
  int _shotLayerMask = ~(1 << 2);
  engine::Handle<engine::Transform> _shotPosition;
  bonebox::FirearmParameters _firearmParameters;
  bonebox::AimableParameters _aimableParameters;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::Bullets;
  std::vector<std::unique_ptr<IReactor<IShootable>>> _reactors;
  engine::Handle<engine::Transform> _shotParent;
  engine::Vector3 _shotTransformLocalPos{0};
  engine::Vector3 _shotTransformLocalRot{0};
  bool _muzzleRemembered = false;
};

}  // namespace bonebox
