#pragma once
// The gravity gun ("GRAVITY GUN"): a held gun whose beam catches the body it touches and carries
// it in front of the muzzle, at the distance it was caught, until the fire input is released.
// Each frame it works out the velocity that puts the caught point back on the aim line; each
// physics step it gives the body that velocity. A caught character is knocked down and kept down
// while carried (giants are carried standing). It draws a curved beam to the caught point, lays a
// highlight over the carried entity and plays catch, miss, carrying and stop sounds. Its Shoted
// exists for the holder's sake and is never raised.
//
// Catching another body first lets go of the previous one (its highlight and its character's
// knock-down), and what is carried is held by weak handle: once it is destroyed the gun lets go.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/combat/helpers/BezierLine.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class GravityGun : public PlainInteractive, public IShootable, public IAimable, public IUpdateable, public IFixedUpdateable {
 public:
  static constexpr float kGiantScale = 2;

  std::string_view Name() const override { return "GRAVITY GUN"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override { StopShooting(); }
  void StopInteract() override { StopShooting(); }

  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return _uiShotButtonViewType; }
  engine::Transform* ShotPosition() const override { return _shotPosition.Get(); }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearmParameters; }
  const bonebox::AimableParameters& AimableParameters() const override { return _aimableParameters; }
  void Shot() override;
  void Shot(const engine::Vector3& position, const engine::Vector3& direction) override;
  void StopShooting() override;
  void Restore() override;
  void Tick() override;
  void FixedTick() override;
  // Nothing in the game calls these: they freeze and free the carried body.
  void Pin();
  void Unpin();

  engine::Rigidbody* CarriedBody() const { return _currentCatchedObject.Get(); }
  RagdollCharacterController* CaughtCharacter() const { return _currentCatchedCharacter.Get(); }
  float CatchDistance() const { return catchDistance; }
  engine::Vector3 DesiredVelocity() const { return desiredVelocity; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ShotPosition", &GravityGun::_shotPosition);
    f.Field("RayStart", &GravityGun::_rayStart);
    f.Field("RayNear", &GravityGun::_rayNear);
    f.Field("RayMiddle", &GravityGun::_rayMiddle);
    f.Field("RayEnd", &GravityGun::_rayEnd);
    f.Field("Ray", &GravityGun::_ray);
    f.Field("Effect", &GravityGun::_effect);
    f.Field("_rayLayerMask", &GravityGun::_rayLayerMask);
    f.Field("FirearmParameters", &GravityGun::_firearmParameters);
    f.Field("AimableParameters", &GravityGun::_aimableParameters);
    f.Field("UIShotButtonViewType", &GravityGun::_uiShotButtonViewType);
    f.Field("_rayMaterial", &GravityGun::_rayMaterial);
    f.Field("_shotParticle", &GravityGun::_shotParticle);
    f.Field("_shotEndParticle", &GravityGun::_shotEndParticle);
    f.Field("_gunSource", &GravityGun::_gunSource);
    f.Field("_catchClip", &GravityGun::_catchClip);
    f.Field("_missClip", &GravityGun::_missClip);
    f.Field("_stopClip", &GravityGun::_stopClip);
    f.Field("speed", &GravityGun::speed);
  }

 private:
  void Catch(engine::Rigidbody* body, const engine::Vector3& point);
  // Steps of StopShooting without the stop sound: what a catch of another body lets go of.
  void LetGo();
  void HoldDown(InteractableObject* entity);
  void PlayOnce(engine::AudioClip* clip);
  void ShowBeam(bool shown);

  engine::Handle<engine::Transform> _shotPosition;
  engine::Handle<engine::Transform> _rayStart, _rayNear, _rayMiddle, _rayEnd;
  engine::Handle<BezierLine> _ray;
  engine::Handle<engine::GameObject> _effect;
  int _rayLayerMask = ~(1 << 2);
  bonebox::FirearmParameters _firearmParameters;
  bonebox::AimableParameters _aimableParameters;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::PhysicalRay;
  engine::AssetRef<engine::Material> _rayMaterial;
  engine::Handle<engine::ParticleSystem> _shotParticle;
  engine::Handle<engine::ParticleSystem> _shotEndParticle;
  engine::Handle<engine::AudioSource> _gunSource;
  engine::AssetRef<engine::AudioClip> _catchClip, _missClip, _stopClip;
  float speed = 20;

  engine::Handle<engine::Rigidbody> _currentCatchedObject;
  engine::Vector3 _currentCatchLocalOffcet{0};
  float catchDistance = 0;
  engine::Handle<InteractableObject> _currentCatchedInteractableObject;
  bool _overlaid = false;
  bool _carrying = false;
  engine::Handle<RagdollCharacterController> _currentCatchedCharacter;
  engine::Vector3 desiredVelocity{0};
  engine::Handle<engine::Transform> _shotParent;
  engine::Vector3 _shotTransformLocalPos{0};
  engine::Vector3 _shotTransformLocalRot{0};
  bool _muzzleRemembered = false;
};

}  // namespace bonebox
