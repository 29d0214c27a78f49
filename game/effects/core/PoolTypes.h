#pragma once
// The contracts of pooled things: plain result objects (IPoolable) and how an effect pool picks a
// busy copy when every copy is in use.
namespace bonebox {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void Retrieve() = 0;
  virtual void MakeAvailable() = 0;
  virtual bool IsAvailable() const = 0;
};

enum class ObjectPoolFallbackMode { None = 0, LowerPriority = 1, Oldest = 2 };

}  // namespace bonebox
