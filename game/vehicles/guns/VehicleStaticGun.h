#pragma once
// A gun mounted on a vehicle ("VEHICLE STATIC GUN"). While it fires it casts a thin sphere
// straight along its muzzle at a fixed rate (the first shot at once, then every 60 / Firerate
// seconds of game time) and hands each shot, hit or miss, to its shot reactors. Firing is a timed
// sequence of the vehicle's entity; a second Shot while firing stacks nothing. A gun stops firing
// when the vehicle's driver gets out or is thrown out, so nobody leaves a gun firing behind. The
// turret is the same gun on a two-axis mount that turns toward an aim point.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

class VehicleStaticGun : public PlainInteractive, public IShootable, public IReloadeable, public IAimable {
 public:
  static constexpr float kShotRadius = 0.05f;
  static constexpr float kShotLength = 100;

  engine::Event<> StopShoting;

  ~VehicleStaticGun() override;

  std::string_view Name() const override { return "VEHICLE STATIC GUN"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override { StopShooting(); }

  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return _uiShotButtonViewType; }
  engine::Transform* ShotPosition() const override { return _shotPosition.Get(); }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearmParameters; }
  const bonebox::AimableParameters& AimableParameters() const override { return _aimableParameters; }
  const bonebox::ObserveSetup& ObserveSetup() const { return _observeSetup; }
  bool Firing() const { return static_cast<bool>(_firing); }
  // Seconds between shots; infinite at a fire rate of 0 (one shot, then nothing until stopped).
  float Period() const;

  void Shot() override;
  // The arguments are not used: shots always leave from the muzzle.
  void Shot(const engine::Vector3&, const engine::Vector3&) override { Shot(); }
  void StopShooting() override;
  void Reload() override { Reloaded.Raise(this); }
  void Restore() override;

  // For guns assembled in code.
  void SetShotPosition(engine::Transform* muzzle) { _shotPosition = muzzle; }
  void SetFirerate(float firerate) { _firearmParameters.Firerate = firerate; }
  void AddReactor(std::unique_ptr<IReactor<IShootable>> reactor) { _reactors.push_back(std::move(reactor)); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_shotLayerMask", &VehicleStaticGun::_shotLayerMask);
    f.Field("ShotPosition", &VehicleStaticGun::_shotPosition);
    f.Field("FirearmParameters", &VehicleStaticGun::_firearmParameters);
    f.Field("CameraRoot", &VehicleStaticGun::_cameraRoot);
    f.Field("CameraOffset", &VehicleStaticGun::_cameraOffset);
    f.Field("AimableParameters", &VehicleStaticGun::_aimableParameters);
    f.Field("Reactors", &VehicleStaticGun::_reactors);
    f.Field("UIShotButtonViewType", &VehicleStaticGun::_uiShotButtonViewType);
  }

 private:
  engine::Sequence FireSequence();
  void FireOnce();
  void WatchDriver(IVehicle* vehicle);

  int _shotLayerMask = ~(1 << 2);
  engine::Handle<engine::Transform> _shotPosition;
  bonebox::FirearmParameters _firearmParameters;
  engine::Handle<engine::Transform> _cameraRoot;
  engine::Vector3 _cameraOffset{0, 2, -6};
  bonebox::ObserveSetup _observeSetup;
  bonebox::AimableParameters _aimableParameters;
  std::vector<std::unique_ptr<IReactor<IShootable>>> _reactors;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::Bullets;
  engine::Handle<engine::Transform> _shotParent;
  engine::Vector3 _shotTransformLocalPos{0};
  engine::Vector3 _shotTransformLocalRot{0};
  engine::SequenceHandle _firing;
  engine::Handle<IVehicle> _vehicle;
  engine::SubscriptionToken _driverOutToken;
};

class VehicleTurret : public VehicleStaticGun {
 public:
  // Turns the mount toward the point by this frame's share: yaw about the vehicle's up, then
  // pitch under it. No angle limits.
  void LookAt(const engine::Vector3& point);
  void SetMount(engine::Transform* vehicleRoot, engine::Transform* horizontal, engine::Transform* vertical, float speed) {
    _vehicleRoot = vehicleRoot;
    _turretHorizontalRoot = horizontal;
    _turretVerticalRoot = vertical;
    _horizontalRotateSpeed = _verticalRotateSpeed = speed;
  }

  template <class L>
  static void DeclareFields(L& f) {
    VehicleStaticGun::DeclareFields(f);
    f.Field("VehicleRoot", &VehicleTurret::_vehicleRoot);
    f.Field("TurretHorizontalRoot", &VehicleTurret::_turretHorizontalRoot);
    f.Field("TurretVerticalRoot", &VehicleTurret::_turretVerticalRoot);
    f.Field("HorizontalRotateSpeed", &VehicleTurret::_horizontalRotateSpeed);
    f.Field("VerticalRotateSpeed", &VehicleTurret::_verticalRotateSpeed);
  }

 private:
  engine::Handle<engine::Transform> _vehicleRoot;
  engine::Handle<engine::Transform> _turretHorizontalRoot;
  engine::Handle<engine::Transform> _turretVerticalRoot;
  float _horizontalRotateSpeed = 3;
  float _verticalRotateSpeed = 3;
};

}  // namespace bonebox
