#pragma once
// The roles a humanoid character offers beside those the entities define: health, the combat
// roles (aim, shoot, melee hit, punch) and the two parts the controller routes grabbing and
// fighting to. Weapons, aimables and hittables are only handed through here; their contracts are
// the weapons' own (game/entities/interactive/ShootingContracts.h, game/entities/interactive/MeleeContracts.h,
// header-only), included by the parts that use them.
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

}  // namespace bonebox
