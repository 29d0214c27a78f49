#pragma once
// The weld gun ("WELD GUN"): pressing the trigger on a body picks the link's first point; while
// the trigger is held a line runs from that point to the aim and the beam curves from the muzzle
// to the aim; releasing it on another body joins the two with a physical connection of the
// current kind (rope, cable or spring), the sandbox's own connections. Nothing to catch is logged
// and shows nothing. The gun never raises Shoted, so shot listeners hear nothing from it.
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/helpers/BezierLine.h"
#include "game/combat/ranged/MuzzlePose.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/entities/interactive/ConnectPoint.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/ShootingContracts.h"

namespace bonebox {

// The numbers are stored in templates, so they never change.
enum class ConnectType : int32_t { Rope = 0, Cabel = 1, Spring = 2 };

class WeldGun : public PlainInteractive, public IShootable, public IAimable, public IUpdateable {
 public:
  std::string_view Name() const override { return "WELD GUN"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override { StopShooting(); }
  void StopInteract() override { StopShooting(); }

  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return _uiShotButtonViewType; }
  engine::Transform* ShotPosition() const override { return _shotPosition.Get(); }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearmParameters; }
  const bonebox::AimableParameters& AimableParameters() const override { return _aimableParameters; }
  void Shot() override;
  // Looks for the first point along the ray.
  void Shot(const engine::Vector3& position, const engine::Vector3& direction) override;
  // With a first point held: looks for the second along the muzzle and joins them when it lies on
  // another body; then lets go in every case.
  void StopShooting() override;
  void Restore() override { _shotPose.Restore(_shotPosition.Get()); }
  void Tick() override;

  bool CatchBody() const { return firstConnectPoint.has_value(); }
  void ChangeConnectType(ConnectType connectType) { _currentConnectType = connectType; }
  ConnectType CurrentConnectType() const { return _currentConnectType; }
  // The point of an entity's body the ray reaches, in the body's space; none (logged) when the
  // ray meets nothing or a collider without a body.
  std::optional<ConnectPoint> TryGetConnectPoint(const engine::Vector3& position, const engine::Vector3& direction);
  // Forgets both points and hides the particle and the beam.
  void Break();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_connectRenderer", &WeldGun::_connectRenderer);
    f.Field("_currentConnectType", &WeldGun::_currentConnectType);
    f.Field("_ropeConnectParameters", &WeldGun::_ropeConnectParameters);
    f.Field("_cableConnectParameters", &WeldGun::_cableConnectParameters);
    f.Field("_springConnectParameters", &WeldGun::_springConnectParameters);
    f.Field("ShotPosition", &WeldGun::_shotPosition);
    f.Field("RayStart", &WeldGun::RayStart);
    f.Field("RayNear", &WeldGun::RayNear);
    f.Field("RayMiddle", &WeldGun::RayMiddle);
    f.Field("RayEnd", &WeldGun::RayEnd);
    f.Field("Ray", &WeldGun::Ray);
    f.Field("_rayLayerMask", &WeldGun::_rayLayerMask);
    f.Field("_shotParticle", &WeldGun::_shotParticle);
    f.Field("AimableParameters", &WeldGun::_aimableParameters);
    f.Field("FirearmParameters", &WeldGun::_firearmParameters);
    f.Field("_gunSource", &WeldGun::_gunSource);
    f.Field("_catchClip", &WeldGun::_catchClip);
    f.Field("_stopClip", &WeldGun::_stopClip);
    f.Field("UIShotButtonViewType", &WeldGun::_uiShotButtonViewType);
  }

 private:
  void CreatePhysicalConnection();
  const PhysicalConnectionParameters* CurrentConnection() const;
  void ShowCatch(bool shown);

  engine::Handle<engine::LineRenderer> _connectRenderer;
  ConnectType _currentConnectType = ConnectType::Rope;
  engine::AssetRef<PhysicalConnectionParameters> _ropeConnectParameters;
  engine::AssetRef<PhysicalConnectionParameters> _cableConnectParameters;
  engine::AssetRef<PhysicalConnectionParameters> _springConnectParameters;
  engine::Handle<engine::Transform> _shotPosition;
  engine::Handle<engine::Transform> RayStart, RayNear, RayMiddle, RayEnd;
  engine::Handle<BezierLine> Ray;
  int _rayLayerMask = ~(1 << 2);
  engine::Handle<engine::ParticleSystem> _shotParticle;
  bonebox::AimableParameters _aimableParameters;
  bonebox::FirearmParameters _firearmParameters;
  engine::Handle<engine::AudioSource> _gunSource;
  engine::AssetRef<engine::AudioClip> _catchClip;
  engine::AssetRef<engine::AudioClip> _stopClip;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::Electrical;
  MuzzlePose _shotPose;
  engine::RaycastHit _raycastHit;
  std::optional<ConnectPoint> firstConnectPoint;
  std::optional<ConnectPoint> secondConnectPoint;
};

}  // namespace bonebox
