/*
 * SkibidiRayEyes passes Shot and StopShooting on to two SkibidiRay components, and each of those
 * keeps its own active flag. Aiming is a separate call, so switching the beams on does not move
 * them.
 */
#pragma once
// An eye laser: two beams (a line and its sparks each) and a humming sound, switched on and off
// together. It only shows; it hurts nothing.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

// One beam. Its active flag is runtime state and is not among the declared fields, so it starts
// false whatever the line's own enabled state is.
class SkibidiRay : public engine::Component, public IActivatiable {
 public:
  bool IsActive() const override { return _isActive; }
  void Activate() override;
  void Deactivate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("LineRenderer", &SkibidiRay::_lineRenderer);
    f.Field("Particles", &SkibidiRay::_particles);
  }

 private:
  engine::Handle<engine::LineRenderer> _lineRenderer;
  engine::Handle<engine::ParticleSystem> _particles;
  bool _isActive = false;
};

// The parts are held by handles and may be absent; the getters then return null, so callers check
// before use.
class SkibidiRayEyes : public engine::Component, public IShootable {
 public:
  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return _uiShotButtonViewType; }
  engine::Transform* ShotPosition() const override { return _shotPosition.Get(); }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearmParameters; }
  void Shot() override;
  // An aimed shot is ignored: only the form without arguments lights the beams, and
  // SetTargetPosition directs them.
  void Shot(const engine::Vector3&, const engine::Vector3&) override {}
  void StopShooting() override;
  // There is no ammunition or other spent state here to bring back.
  void Restore() override {}
  // Points both beams from their own eye at `position`.
  void SetTargetPosition(const engine::Vector3& position);

  SkibidiRay* LeftRay() const { return _leftRay.Get(); }
  SkibidiRay* RightRay() const { return _rightRay.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("leftSkibidiRay", &SkibidiRayEyes::_leftRay);
    f.Field("rightSkibidiRay", &SkibidiRayEyes::_rightRay);
    f.Field("laserSource", &SkibidiRayEyes::_laserSource);
    f.Field("ShotPosition", &SkibidiRayEyes::_shotPosition);
    f.Field("FirearmParameters", &SkibidiRayEyes::_firearmParameters);
    f.Field("UIShotButtonViewType", &SkibidiRayEyes::_uiShotButtonViewType);
  }

 private:
  engine::Handle<SkibidiRay> _leftRay;
  engine::Handle<SkibidiRay> _rightRay;
  engine::Handle<engine::AudioSource> _laserSource;
  engine::Handle<engine::Transform> _shotPosition;
  bonebox::FirearmParameters _firearmParameters;
  // Used when the serialized data gives no other view type.
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::PhysicalRay;
};

}  // namespace bonebox
