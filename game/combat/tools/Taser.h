#pragma once
// The taser ("TASER"): a held gun whose wire latches onto a character. The character falls at
// once, cannot get up, glows with an electric overlay and convulses every physics step until the
// fire input is released or it gets farther from the muzzle than the wire allows. The wire is a
// beam line whose middle point sags below its lower end, the more the longer it is. Shots while
// latched do nothing; its Shoted exists for the holder and is never raised.
//
// The latched character is held by weak handle: once it (or the body the wire hangs on) is
// destroyed, the taser lets go as if the input were released.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/combat/helpers/BezierLine.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class Taser : public PlainInteractive, public IShootable, public IAimable, public IFixedUpdateable {
 public:
  static constexpr float kGiantScale = 2;
  static constexpr float kConvulsionTorque = 10000;

  std::string_view Name() const override { return "TASER"; }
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
  void FixedTick() override;

  RagdollCharacterController* TasedCharacter() const { return _currentActiveRagdoll.Get(); }
  engine::Rigidbody* CatchedRigidbody() const { return _catchedRigidbody.Get(); }
  float MaxRayDistance() const { return _maxRayDistance; }
  void SetSeed(uint32_t seed) { _random.SetSeed(seed); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ShotPosition", &Taser::_shotPosition);
    f.Field("_rayLayerMask", &Taser::_rayLayerMask);
    f.Field("FirearmParameters", &Taser::_firearmParameters);
    f.Field("AimableParameters", &Taser::_aimableParameters);
    f.Field("UIShotButtonViewType", &Taser::_uiShotButtonViewType);
    f.Field("_taserAudio", &Taser::_taserAudio);
    f.Field("_shotClip", &Taser::_shotClip);
    f.Field("_stopClip", &Taser::_stopClip);
    f.Field("_taserRay", &Taser::_taserRay);
    f.Field("_taserRayStart", &Taser::_taserRayStart);
    f.Field("_taserRayBeforeEnd", &Taser::_taserRayBeforeEnd);
    f.Field("_taserRayEnd", &Taser::_taserRayEnd);
    f.Field("_maxRayDistance", &Taser::_maxRayDistance);
    f.Field("_maxLowerPointDistance", &Taser::_maxLowerPointDistance);
    f.Field("_electroMaterial", &Taser::_electroMaterial);
  }

 private:
  void PlayOnce(engine::AudioClip* clip);
  void Convulse(RagdollCharacterController& character);

  engine::Handle<engine::Transform> _shotPosition;
  int _rayLayerMask = ~(1 << 2);
  bonebox::FirearmParameters _firearmParameters;
  bonebox::AimableParameters _aimableParameters;
  bonebox::UIShotButtonViewType _uiShotButtonViewType = bonebox::UIShotButtonViewType::Electrical;
  engine::Handle<engine::AudioSource> _taserAudio;
  engine::AssetRef<engine::AudioClip> _shotClip, _stopClip;
  engine::Handle<BezierLine> _taserRay;
  engine::Handle<engine::Transform> _taserRayStart, _taserRayBeforeEnd, _taserRayEnd;
  float _maxRayDistance = 10;
  float _maxLowerPointDistance = 1;
  engine::AssetRef<engine::Material> _electroMaterial;

  engine::Handle<RagdollCharacterController> _currentActiveRagdoll;
  engine::Handle<InteractableObject> _currentInteractableObject;
  engine::Handle<engine::Rigidbody> _catchedRigidbody;
  engine::Vector3 _catchedPosition{0};
  bool _tasing = false;
  engine::Handle<engine::Transform> _shotParent;
  engine::Vector3 _shotTransformLocalPos{0};
  engine::Vector3 _shotTransformLocalRot{0};
  bool _muzzleRemembered = false;
  engine::Random _random;
};

}  // namespace bonebox
