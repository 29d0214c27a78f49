#pragma once
// How sharp things stick into bodies: a piercer fixes itself to a pierceable and reports each
// piercing as a PierceData record.
#include <span>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"

namespace bonebox {

class IPiercer;
class IPirceable;

struct PierceData {
  engine::Vector3 PiercePoint{0};
  engine::Vector3 PierceDirection{0};  // travel into the body, not normalised
  engine::Collider* PiercedCollider = nullptr;
  IPiercer* Piercer = nullptr;
  IPirceable* Pierceable = nullptr;

  PierceData() = default;
  PierceData(const engine::Vector3& point, const engine::Vector3& direction, engine::Collider* collider, IPiercer* piercer,
             IPirceable* pierceable)
      : PiercePoint(point), PierceDirection(direction), PiercedCollider(collider), Piercer(piercer), Pierceable(pierceable) {}
};

class IPiercer {
 public:
  virtual ~IPiercer() = default;
  engine::Event<PierceData> Pierce;
  engine::Event<IPiercer*, IPirceable*> Unpierce;
  virtual IPirceable* PiercedObject() const = 0;
  virtual void PierceTo(IPirceable* pirceable) = 0;
  virtual void UnpierceFrom(IPirceable* pirceable) = 0;
};

class IPirceable {
 public:
  virtual ~IPirceable() = default;
  virtual engine::Transform* PierceParent() const = 0;
  virtual std::span<IPiercer* const> AttachedPiercers() const = 0;
  // Appends; the same piercer twice is listed twice.
  virtual void AddPiercer(IPiercer* piercer) = 0;
  virtual void UnpierceAll() = 0;
};

}  // namespace bonebox
