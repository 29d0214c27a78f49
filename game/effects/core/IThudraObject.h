#pragma once
// The effects view of a scene object: which material lies at a point, how fast its surface moves
// there, and which priority its effects get in the pools. Code that touched a collider looks for
// one on the collider's object or its ancestors.
#include <cstdint>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "game/effects/core/ThudraMaterialComposition.h"
#include "game/effects/core/VelocityData.h"

namespace bonebox {

class IThudraMaterial;

class IThudraObject {
 public:
  virtual ~IThudraObject() = default;
  virtual int32_t Priority() const = 0;
  virtual engine::GameObject& GetGameObject() const = 0;
  // Fills the caller's array and returns how many entries it wrote.
  virtual int GetMaterialCompositionNonAlloc(const engine::Vector3& point,
                                             std::span<ThudraMaterialComposition> results) = 0;
  virtual IThudraMaterial* GetPrimaryMaterial(const engine::Vector3& point) = 0;
  virtual IThudraMaterial* GetPrimaryMaterial() = 0;
  virtual VelocityData GetVelocityDataAtPoint(const engine::Vector3& contactPoint) = 0;
  virtual engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) = 0;
};

// The first IThudraObject on the object or its ancestors (inactive ones included), or null.
IThudraObject* FindThudraObject(const engine::GameObject* object);

}  // namespace bonebox
