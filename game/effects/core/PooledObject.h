#pragma once
// The base of every pooled effect copy. A copy rests inactive under its pool while free and is
// busy from `Retrieve` until it makes itself available. Each retrieval gets a new serial number,
// so whoever was handed a copy can tell whether it still owns it after the pool's fallback gave
// it to someone else.
#include <climits>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

class PooledObject : public engine::Component {
 public:
  static constexpr int32_t kFreePriority = INT32_MIN;

  engine::Transform* OriginalParent() const { return _originalParent.Get(); }
  void SetOriginalParent(engine::Transform* parent) { _originalParent = parent; }
  uint64_t LastRetrievedFrame() const { return _lastRetrievedFrame; }
  int32_t Priority() const { return _priority; }
  // Changes at every retrieval; never 0 for a retrieved copy.
  uint64_t RetrievalSerial() const { return _retrievalSerial; }

  virtual void Retrieve(int32_t priority);
  virtual void MakeAvailable();
  // Free means not busy: a copy that is merely inactive (its host object was switched off) is
  // still busy until it is made available.
  virtual bool IsAvailable() const { return !_busy; }

 private:
  engine::Handle<engine::Transform> _originalParent;
  uint64_t _lastRetrievedFrame = 0;
  int32_t _priority = kFreePriority;
  uint64_t _retrievalSerial = 0;
  bool _busy = false;
};

// A copy handed out by a pool, remembered with the serial of that retrieval.
template <class T>
struct PooledCopy {
  engine::Handle<T> copy;
  uint64_t serial = 0;

  PooledCopy() = default;
  explicit PooledCopy(T* object) : copy(object), serial(object ? object->RetrievalSerial() : 0) {}
  // The copy while it is still ours: alive and not retrieved again since.
  T* Owned() const {
    T* t = copy.Get();
    return t && t->RetrievalSerial() == serial ? t : nullptr;
  }
  explicit operator bool() const { return copy.Get() != nullptr; }
  void Reset() { *this = PooledCopy(); }
};

}  // namespace bonebox
