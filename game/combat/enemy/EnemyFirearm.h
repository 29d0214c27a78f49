#pragma once
// A simple gun for enemies: it launches physical projectiles from its muzzle at a fixed rate
// (shots per minute), optionally in bursts with a pause between them, each projectile turned by
// a random spread, with a shot sound whose pitch follows slow motion, a muzzle effect and OnShot
// after every shot. Projectiles and effects are plain copies of their templates (no one's
// entity, never saved) and go away 5 s after the shot.
//
// StartShooting while it fires starts over (the old firing never runs beside the new one);
// StopShooting ends the firing and any burst pause and forgets the burst counted so far, so the
// next StartShooting begins a fresh burst. Disabling the gun stops it the same way.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/serialization/Template.h"

namespace bonebox {

enum class FirearmHoldType : int { TwoHand = 0, OneHand = 1 };

class EnemyFirearm : public engine::Component {
 public:
  static constexpr float kLifetime = 5;      // s a projectile or an effect stays after its shot
  static constexpr float kPitchSpread = 0.1f;  // the shot sound's pitch varies this much about the time scale

  engine::Event<> OnShot;

  FirearmHoldType GetFirearmHoldType() const { return _firearmHoldType; }
  bool IsShooting() const { return IsSequenceRunning(shootingRoutine); }
  bool Waiting() const { return waiting; }
  int ShootedBurstBullets() const { return shootedBurstBullets; }
  float SecondsBetweenShots() const;

  void StartShooting();
  void StopShooting();
  void Shot();

  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_projectile", &EnemyFirearm::_projectile);
    f.Field("_projectilePosition", &EnemyFirearm::_projectilePosition);
    f.Field("_shootAudioSource", &EnemyFirearm::_shootAudioSource);
    f.Field("_audioClip", &EnemyFirearm::_audioClip);
    f.Field("_effectPrefab", &EnemyFirearm::_effectPrefab);
    f.Field("_effectScale", &EnemyFirearm::_effectScale);
    f.Field("_fireRate", &EnemyFirearm::_fireRate);
    f.Field("_firearmHoldType", &EnemyFirearm::_firearmHoldType);
    f.Field("_bulletsAmount", &EnemyFirearm::_bulletsAmount);
    f.Field("_randomAngle", &EnemyFirearm::_randomAngle);
    f.Field("_burstFire", &EnemyFirearm::_burstFire);
    f.Field("_bulletsCountInBurst", &EnemyFirearm::_bulletsCountInBurst);
    f.Field("_timeBetweenBurst", &EnemyFirearm::_timeBetweenBurst);
    f.Field("_force", &EnemyFirearm::_force);
    f.Field("_forceMode", &EnemyFirearm::_forceMode);
  }

 private:
  engine::Sequence Shooting();
  engine::Sequence BurstPause();
  void Launch(engine::Transform& muzzle);

  engine::AssetRef<engine::Template> _projectile;
  engine::Handle<engine::Transform> _projectilePosition;
  engine::Handle<engine::AudioSource> _shootAudioSource;
  engine::AssetRef<engine::AudioClip> _audioClip;
  engine::AssetRef<engine::Template> _effectPrefab;
  engine::Vector3 _effectScale{1, 1, 1};
  float _fireRate = 600;
  FirearmHoldType _firearmHoldType = FirearmHoldType::TwoHand;
  int32_t _bulletsAmount = 1;
  engine::Vector2 _randomAngle{0};
  bool _burstFire = false;
  int32_t _bulletsCountInBurst = 3;
  float _timeBetweenBurst = 1;
  float _force = 0;
  engine::ForceMode _forceMode = engine::ForceMode::Impulse;

  int shootedBurstBullets = 0;
  bool waiting = false;
  engine::SequenceHandle shootingRoutine;
  engine::SequenceHandle waitingRoutine;
};

}  // namespace bonebox
