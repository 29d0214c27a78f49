#pragma once
// The roles a humanoid character offers beside those the entities define: health, the combat
// roles (aim, shoot, melee hit, punch) and the two parts the controller routes grabbing and
// fighting to. Weapons, aimables and hittables are only handed through here; their contracts are
// the weapons' own (game/entities/interactive/ShootingContracts.h, game/entities/interactive/MeleeContracts.h,
// header-only), included by the parts that use them.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/MovementCapabilities.h"

namespace bonebox {

class IShootable;
class IHittable;
class IAimable;

class IHealth {
 public:
  virtual ~IHealth() = default;
  engine::Event<IHealth*> HealthEnded;
  engine::Event<int> HealthChanged;
  virtual bool IsHealthEnded() const = 0;
  virtual void EndHealth() = 0;
};

class IPuncher {
 public:
  virtual ~IPuncher() = default;
  virtual void Punch() = 0;
};

class IShooter {
 public:
  virtual ~IShooter() = default;
  engine::Event<IShooter*, IShootable*> Shoted;
  virtual IShootable* CurentShootable() const = 0;
  virtual bool ShotFromPlayer() const = 0;
  virtual void SetShotFromPlayer(bool fromPlayer) = 0;
  virtual void Shot() = 0;
  virtual void Shot(const engine::Vector3& point) = 0;
  virtual void StopShooting() = 0;
};

class IHitter {
 public:
  virtual ~IHitter() = default;
  engine::Event<IHitter*, IHittable*> Hitted;
  virtual IHittable* CurentHittable() const = 0;
  virtual void Hit() = 0;
};

class IAimer {
 public:
  virtual ~IAimer() = default;
  engine::Event<IAimer*, IAimable*, bool> Aimed;
  engine::Event<> AimBreaked;
  virtual IAimable* CurentAimable() const = 0;
  virtual bool IsAiming() const = 0;
  virtual void Aim(bool aim) = 0;
};

// Grab, let go and throw.
class ICharacterHandling : public IGrabber, public IThrower {};

// Aim, shoot, melee hit, punch and kick.
class ICharacterCombat : public IAimer, public IShooter, public IHitter, public IPuncher {
 public:
  virtual void Kick() = 0;
};

// The limbs as behaviour graphs name them; the numbers are stored in graph data, so they never
// change. 0 to 6 are the lower body.
enum class LimbType : int32_t {
  Hips = 0,
  LeftThigh = 1,
  LeftCalf = 2,
  LeftFoot = 3,
  RightThigh = 4,
  RightCalf = 5,
  RightFoot = 6,
  Chest = 7,
  LeftUpperArm = 8,
  LeftLowerArm = 9,
  LeftHand = 10,
  RightUpperArm = 11,
  RightLowerArm = 12,
  RightHand = 13,
  Head = 14
};

inline bool IsLowerBodyLimb(LimbType limb) {
  const auto value = static_cast<int32_t>(limb);
  return value >= static_cast<int32_t>(LimbType::Hips) && value <= static_cast<int32_t>(LimbType::RightFoot);
}

// What a character's damage system tells the characters' own code: that damage reached it. The
// damage itself is the weapons' record, which the characters do not see, so listeners hear only
// that it came.
class IDamageTakedSource {
 public:
  virtual ~IDamageTakedSource() = default;
  virtual engine::SubscriptionToken SubscribeDamageTaked(std::function<void()> handler) = 0;
  virtual void UnsubscribeDamageTaked(engine::SubscriptionToken token) = 0;
};

// What a character's dismemberment tells the characters' own code: which limb it lost.
class ILimbLossSource {
 public:
  virtual ~ILimbLossSource() = default;
  virtual engine::SubscriptionToken SubscribeLimbDetached(std::function<void(LimbType)> handler) = 0;
  virtual void UnsubscribeLimbDetached(engine::SubscriptionToken token) = 0;
};

}  // namespace bonebox
