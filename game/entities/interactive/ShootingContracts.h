#pragma once
// The shooting vocabulary every gun-like interactive shares: a shot as its reactors see it, the
// gun as its holder sees it, and the parameters a holder paces and aims it by.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/catalogue/UIShotButtonViewType.h"
#include "game/entities/interactive/CrosshairType.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class IShootable;

enum class ShotingType : int32_t { Single = 0, Burst = 1, Auto = 2 };

struct FirearmParameters {
  // Rounds per minute: an automatic holder fires one shot every 60 / Firerate seconds.
  float Firerate = 600;
  // The aiming reach of the ray tools; the firearm's own cast has a fixed reach.
  float ShotDistance = 100;
  // Kept for the holders that scatter their aim; the firearm itself shoots straight.
  engine::Vector2 Spread{0};
  std::vector<engine::Handle<engine::Transform>> Scopes;
  bonebox::ShotingType ShotingType = bonebox::ShotingType::Single;

  // Seconds between two automatic shots; a zero or negative rate never repeats.
  float SecondsBetweenShots() const { return Firerate > 0 ? 60.0f / Firerate : 0.0f; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Firerate", &FirearmParameters::Firerate);
    f.Field("ShotDistance", &FirearmParameters::ShotDistance);
    f.Field("Spread", &FirearmParameters::Spread);
    f.Field("Scopes", &FirearmParameters::Scopes);
    f.Field("ShotingType", &FirearmParameters::ShotingType);
  }
};

struct AimableParameters {
  bonebox::CrosshairType CrosshairType = bonebox::CrosshairType::Dot;
  engine::Vector3 TPPAimOffset{0};

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("CrosshairType", &AimableParameters::CrosshairType);
    f.Field("TPPAimOffset", &AimableParameters::TPPAimOffset);
  }
};

// One shot: where it came from, where it went, what it reached (all empty on a miss) and the gun.
struct ShotData {
  engine::Vector3 InitialPosition{0};
  engine::Vector3 Direction{0};
  engine::Vector3 ShotPoint{0};
  engine::Vector3 ShotNormal{0};
  engine::Collider* ShotCollider = nullptr;
  IShootable* Shootable = nullptr;
  engine::RaycastHit RayHit;

  ShotData() = default;
  ShotData(const engine::RaycastHit& rayHit, const engine::Vector3& initialPosition, const engine::Vector3& direction,
           const engine::Vector3& shotPoint, const engine::Vector3& shotNormal, engine::Collider* shotCollider,
           IShootable* shootable)
      : InitialPosition(initialPosition),
        Direction(direction),
        ShotPoint(shotPoint),
        ShotNormal(shotNormal),
        ShotCollider(shotCollider),
        Shootable(shootable),
        RayHit(rayHit) {}
};

class IShootable : public IRestoreable {
 public:
  engine::Event<ShotData> Shoted;
  virtual bonebox::UIShotButtonViewType UIShotButtonViewType() const = 0;
  virtual engine::Transform* ShotPosition() const = 0;
  virtual const bonebox::FirearmParameters& FirearmParameters() const = 0;
  virtual void Shot() = 0;
  virtual void Shot(const engine::Vector3& position, const engine::Vector3& direction) = 0;
  virtual void StopShooting() = 0;
};

class IAimable {
 public:
  virtual ~IAimable() = default;
  virtual const bonebox::AimableParameters& AimableParameters() const = 0;
};

class IReloadeable {
 public:
  virtual ~IReloadeable() = default;
  engine::Event<IReloadeable*> Reloaded;
  virtual void Reload() = 0;
};

}  // namespace bonebox
