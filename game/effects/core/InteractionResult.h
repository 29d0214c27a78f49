#pragma once
// What an interaction hands back for one interaction: a pooled result object that plays its
// effect when processed and goes back to its pool when disposed. Continuous results (slides,
// rolls) are held by the manager and renewed every physics step while a trigger reports them.
#include <cstdint>
#include <optional>

#include "engine/core/Handle.h"

namespace bonebox {

class IThudraObject;

class IInteractionResult {
 public:
  virtual ~IInteractionResult() = default;
  virtual bool IsValid() const = 0;
  // `parent` is the object the interaction is played for; it may be null.
  virtual void Process(IThudraObject* parent) = 0;
  // Gives the result object back to its pool.
  virtual void Dispose() = 0;
};

class IContinuousInteractionResult : public IInteractionResult {
 public:
  virtual int64_t Key() const = 0;
  virtual void SetKey(int64_t key) = 0;
  virtual bool IsAlive() const = 0;
  // Called by the manager once per physics step while it holds the result.
  virtual void PhysicsStep() = 0;
  // The same interaction was reported again; `newResult` is of the same class.
  virtual void KeepAlive(IInteractionResult& newResult) = 0;
};

enum class InteractionIntervalType { Time = 0, Distance = 1 };

struct InteractionResultExtensions {
  // The override when present, else the object's priority, else 0.
  static int32_t GetPriority(const std::optional<int32_t>& priorityOverride, const IThudraObject* obj);
};

}  // namespace bonebox
