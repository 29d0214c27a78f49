#pragma once
// The vocabulary of the older gun family, kept apart from the current firearm's (which has its
// own Firearm): how a gun is held and kicks, how it fires, and the records its shots report.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

namespace bonebox::older {

// The numbers are stored in templates, so they never change.
enum class HandlingType : int32_t { Empty = 0, Fists = 1, Pistol = 2, Rifle = 3, TwoHandedStick = 4 };
enum class ReloadingType : int32_t { Single = 0, Progressive = 1 };
enum class RecoilType : int32_t { Weak = 0, Powerful = 1, Grenade = 2 };
enum class FiringType : int32_t { Single = 0, Burst = 1, Auto = 2 };

class Firearm;

// One shot of an older gun, as its listeners get it.
class IShotData {
 public:
  virtual ~IShotData() = default;
  virtual older::Firearm* Firearm() const = 0;
};

// A launched projectile: the object that flies, and the barrel's direction at the launch.
class ProjectileShot final : public IShotData {
 public:
  ProjectileShot(older::Firearm* firearm, engine::GameObject* projectile, const engine::Vector3& direction)
      : _firearm(firearm), Projectile(projectile), Direction(direction) {}
  older::Firearm* Firearm() const override { return _firearm; }

 private:
  older::Firearm* _firearm;

 public:
  engine::Handle<engine::GameObject> Projectile;
  engine::Vector3 Direction;
};

// A ray shot: what the cast reached (nothing on a miss) and the view's direction.
struct FirearmRaycastShot final : IShotData {
  FirearmRaycastShot(older::Firearm* firearm, std::vector<engine::RaycastHit> hits, const engine::Vector3& direction)
      : _firearm(firearm), RayHits(std::move(hits)), Direction(direction) {}
  older::Firearm* Firearm() const override { return _firearm; }

 private:
  older::Firearm* _firearm;

 public:
  std::vector<engine::RaycastHit> RayHits;
  engine::Vector3 Direction;
};

// The generic shootable of the family: listeners hear each shot as a record of type T.
template <class T>
class IShootable {
 public:
  virtual ~IShootable() = default;
  engine::Event<T> Shot;
};

}  // namespace bonebox::older
