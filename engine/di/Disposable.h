#pragma once
// Objects that release services, subscriptions or resources when their container goes away or
// when they are unbound. Disposal runs before any owned object is deleted.

namespace engine {

struct IDisposable {
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine
