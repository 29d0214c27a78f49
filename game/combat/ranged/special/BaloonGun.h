#pragma once
// The balloon gun ("BALOON GUN"): a ray over the parameters' shot distance (triggers ignored);
// where it meets a body, a balloon made straight from the gun's template (nobody's entity, so
// never saved) appears at the point and is tied to that body, and Atached is raised. A static
// collider gets no balloon. Every shot, a miss too, is then reported through Shoted.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/ShootingContracts.h"

namespace bonebox {

class BaloonGun : public PlainInteractive, public IShootable, public IAimable {
 public:
  engine::Event<> Atached;

  std::string_view Name() const override { return "BALOON GUN"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;

  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return _uiShotButtonViewType; }
  engine::Transform* ShotPosition() const override { return _shotPosition.Get(); }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearmParameters; }
  const bonebox::AimableParameters& AimableParameters() const override { return _aimableParameters; }
  void Shot() override;
  void Shot(const engine::Vector3& position, const engine::Vector3& direction) override;
  void StopShooting() override {}
  void Restore() override {}

  // For guns assembled in code.
  void SetShotPosition(engine::Transform* muzzle) { _shotPosition = muzzle; }
  void SetBalloon(engine::Template* balloon) { _balloon = engine::AssetRef<engine::Template>(balloon, ""); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ShotPosition", &BaloonGun::_shotPosition);
    f.Field("_rayLayerMask", &BaloonGun::_rayLayerMask);
    f.Field("AimableParameters", &BaloonGun::_aimableParameters);
    f.Field("FirearmParameters", &BaloonGun::_firearmParameters);
    f.Field("_balloon", &BaloonGun::_balloon);
    f.Field("Reactors", &BaloonGun::Reactors);
    f.Field("UIShotButtonViewType", &BaloonGun::_uiShotButtonViewType);
  }

  std::vector<std::unique_ptr<IReactor<IShootable>>> Reactors;

 private:
  void TieBalloon(const engine::RaycastHit& hit);

  engine::Handle<engine::Transform> _shotPosition;
  int _rayLayerMask = ~(1 << 2);
  bonebox::AimableParameters _aimableParameters;
  bonebox::FirearmParameters _firearmParameters;
  engine::AssetRef<engine::Template> _balloon;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::Pin;
};

}  // namespace bonebox
