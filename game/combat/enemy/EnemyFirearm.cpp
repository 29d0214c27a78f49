/*
 * Runs a timed loop that spawns projectiles, a sound and an effect for each shot. StartShooting
 * runs Shooting as a sequence, which calls Shot and, after a full burst, starts BurstPause as a
 * second sequence; the two work together through the waiting flag. Shot can also be called
 * directly, and then it neither counts towards a burst nor obeys a pause.
 */
#include "game/combat/enemy/EnemyFirearm.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

// At 600 shots per minute this gives 60 / 600 = 0.1 s; a rate of 0 or less gives 0 instead of a
// division by zero.
float EnemyFirearm::SecondsBetweenShots() const { return _fireRate > 0 ? 60.0f / _fireRate : 0; }

void EnemyFirearm::StartShooting() {
  StopSequence(shootingRoutine);  // one firing at a time: a second start restarts it
  shootingRoutine = StartSequence(Shooting());
}

void EnemyFirearm::StopShooting() {
  StopSequence(shootingRoutine);
  StopSequence(waitingRoutine);
  shootingRoutine = {};
  waitingRoutine = {};
  // A pause cut short would otherwise leave the gun waiting for good, and an old burst's count
  // would shorten the next one.
  waiting = false;
  shootedBurstBullets = 0;
}

void EnemyFirearm::OnDisable() { StopShooting(); }

engine::Sequence EnemyFirearm::Shooting() {
  // The first shot comes one interval after the start, so restarting cannot beat the fire rate.
  co_await engine::WaitForSeconds(SecondsBetweenShots());
  for (;;) {
    if (!waiting) {
      Shot();
      // The current shot is counted before the comparison: with 3 per burst, the third shot
      // reaches 3 and begins the pause.
      if (_burstFire && ++shootedBurstBullets >= _bulletsCountInBurst) {
        shootedBurstBullets = 0;
        waiting = true;
        waitingRoutine = StartSequence(BurstPause());
      }
    }
    // The loop keeps ticking through a burst pause, so fire resumes on the first tick after
    // waiting clears, not at that very moment.
    co_await engine::WaitForSeconds(SecondsBetweenShots());
  }
}

engine::Sequence EnemyFirearm::BurstPause() {
  waiting = true;
  co_await engine::WaitForSeconds(_timeBetweenBurst);
  waitingRoutine = {};
  waiting = false;
}

void EnemyFirearm::Shot() {
  engine::Transform* muzzle = _projectilePosition.Get();
  if (muzzle && _projectile)
    for (int i = 0; i < _bulletsAmount; ++i) Launch(*muzzle);
  if (engine::AudioSource* source = _shootAudioSource.Get()) {
    // At a time scale of 0.5 the pitch falls between 0.4 and 0.6.
    source->pitch = engine::Time::timeScale() + engine::GlobalRandom().Range(-kPitchSpread, kPitchSpread);
    // The shared pointer only borrows the clip: its empty deleter frees nothing.
    if (engine::AudioClip* clip = _audioClip.get())
      source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
  }
  if (muzzle && _effectPrefab) {
    engine::InstantiateOptions options;
    options.position = muzzle->position();
    options.rotation = muzzle->rotation();
    if (engine::GameObject* effect = engine::Instantiate(*_effectPrefab.get(), options)) {
      effect->transform().SetLocalScale(_effectScale);
      engine::Engine::Current().Destroy(effect, kLifetime);
    }
  }
  OnShot.Raise();
}

void EnemyFirearm::Launch(engine::Transform& muzzle) {
  engine::Random& random = engine::GlobalRandom();
  const float x = random.Range(-_randomAngle.x, _randomAngle.x);
  // The y component of _randomAngle is the spread about Z, not about Y.
  const float z = random.Range(-_randomAngle.y, _randomAngle.y);
  engine::InstantiateOptions options;
  options.position = muzzle.position();
  // The spread turns the projectile about its own X and Z axes, as if turned inside the muzzle.
  options.rotation = muzzle.rotation() * engine::EulerToQuaternion(engine::Vector3(x, 0, z));
  engine::GameObject* projectile = engine::Instantiate(*_projectile.get(), options);
  if (!projectile) return;
  // Scheduled before the body lookup, so a projectile without a rigidbody goes away too.
  engine::Engine::Current().Destroy(projectile, kLifetime);
  if (engine::Rigidbody* body = projectile->GetComponentInChildren<engine::Rigidbody>())
    body->AddForce(body->transform().forward() * _force, _forceMode);
}

ENGINE_REGISTER_COMPONENT(EnemyFirearm, "bonebox.EnemyFirearm")

}  // namespace bonebox
