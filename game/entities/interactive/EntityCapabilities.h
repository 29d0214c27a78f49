#pragma once
// Capabilities other than movement that code looks up on an entity: camera presets, being tied
// to a body, appearance, interaction blocking, detection and being a target.
#include <vector>

#include "engine/core/Event.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/PaintMaterialType.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace bonebox {

// Defined by the camera presets and the character appearance.
struct ObserveSetup;
class Skin;
class ConfigurableJointParameters;

class IObserveable {
 public:
  virtual ~IObserveable() = default;
  virtual const ObserveSetup& FPPSetup() const = 0;
  virtual const ObserveSetup& TPPSetup() const = 0;
};

class IAttacheable {
 public:
  virtual ~IAttacheable() = default;
  virtual void AttachTo(engine::Rigidbody* rigidbodyToAttach) = 0;
  virtual void AttachTo(engine::Rigidbody* rigidbodyToAttach, const ConfigurableJointParameters& attachParameters) = 0;
  virtual void Detach() = 0;
};

class IAppearance {
 public:
  virtual ~IAppearance() = default;
  virtual const std::vector<Skin*>& CurentSkins() const = 0;
  virtual void SetSkinsKit(const std::vector<Skin*>& skins) = 0;
  virtual std::vector<Skin*> GetSkinsByMaterial(PaintMaterialType paintMaterialType) const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class IInteractor {
 public:
  virtual ~IInteractor() = default;
  virtual bool InteractionBlocked() const = 0;
  virtual void SetInteractionBlocked(bool blocked) = 0;
};

template <class T>
class IDetector : public IActivatiable {
 public:
  engine::Event<T> NearestObjectChanged;
  virtual T NearestObject() const = 0;
};

class ITarget {
 public:
  virtual ~ITarget() = default;
  virtual engine::Transform* TargetAimRoot() const = 0;
  virtual engine::Transform* TargetRoot() const = 0;
  virtual bool Detectable() const = 0;
  virtual const std::vector<TargetTag>& TargetTags() const = 0;
  virtual void SetTargetTags(std::vector<TargetTag> tags) = 0;
};

// Something that can be set off on demand (an explosive), as code that does not know explosions
// sees it: behaviour graphs blow up their own entity through this.
class IDetonatable {
 public:
  virtual ~IDetonatable() = default;
  // One whole explosion per call.
  virtual void Explode() = 0;
};

}  // namespace bonebox
