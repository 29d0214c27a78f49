#pragma once
// The railgun ("RAILGUN"): one ray per shot over the parameters' shot distance, every beam drawn
// from its own emitter to where the ray ended (the hit, or the ray's full length on a miss) and
// flashed, then Shoted for the shot reactors of its template, a miss included with an empty hit.
// The chicken fires its eyes through Shot(position, direction).
//
// A beam's flash is its own short fade: the line shows at full width and thins out to nothing
// over `_duration` seconds, restarting at every shot.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/ranged/MuzzlePose.h"
#include "engine/render/LineRenderer.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/ShootingContracts.h"

namespace bonebox {

class RailgunRay : public engine::Component {
 public:
  // Shows the beam from the start of its fade, whatever part of a fade was showing.
  void Play();
  bool IsPlaying() const { return _left > 0; }
  engine::LineRenderer* Ray() const { return _ray.Get(); }
  void SetRay(engine::LineRenderer* ray) { _ray = ray; }
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Ray", &RailgunRay::_ray);
    f.Field("_duration", &RailgunRay::_duration);
    f.Field("_width", &RailgunRay::_width);
  }

 private:
  engine::Handle<engine::LineRenderer> _ray;
  float _duration = 0.25f;
  float _width = 0.06f;
  float _left = 0;
};

class Railgun : public PlainInteractive, public IShootable, public IAimable {
 public:
  std::string_view Name() const override { return "RAILGUN"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;

  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return _uiShotButtonViewType; }
  engine::Transform* ShotPosition() const override { return _shotPosition.Get(); }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearmParameters; }
  const bonebox::AimableParameters& AimableParameters() const override { return _aimableParameters; }
  void Shot() override;
  void Shot(const engine::Vector3& position, const engine::Vector3& direction) override;
  void StopShooting() override {}
  void Restore() override;

  // For guns assembled in code.
  void SetShotPosition(engine::Transform* muzzle) { _shotPosition = muzzle; }
  void SetShotDistance(float distance) { _firearmParameters.ShotDistance = distance; }
  void AddRay(RailgunRay* ray) { _rays.emplace_back(ray); }
  void AddReactor(std::unique_ptr<IReactor<IShootable>> reactor) { Reactors.push_back(std::move(reactor)); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ShotPosition", &Railgun::_shotPosition);
    f.Field("_rayLayerMask", &Railgun::_rayLayerMask);
    f.Field("_rays", &Railgun::_rays);
    f.Field("AimableParameters", &Railgun::_aimableParameters);
    f.Field("FirearmParameters", &Railgun::_firearmParameters);
    f.Field("Reactors", &Railgun::Reactors);
    f.Field("UIShotButtonViewType", &Railgun::_uiShotButtonViewType);
  }

  std::vector<std::unique_ptr<IReactor<IShootable>>> Reactors;

 private:
  engine::Handle<engine::Transform> _shotPosition;
  int _rayLayerMask = ~(1 << 2);
  std::vector<engine::Handle<RailgunRay>> _rays;
  bonebox::AimableParameters _aimableParameters;
  bonebox::FirearmParameters _firearmParameters;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::PhysicalRay;
  MuzzlePose _shotPose;
};

}  // namespace bonebox
