#include "game/effects/core/PooledObject.h"

#include "engine/core/Engine.h"

namespace bonebox {
namespace {

uint64_t NextRetrievalSerial() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

void PooledObject::Retrieve(int32_t priority) {
  engine::Engine* running = engine::Engine::TryCurrent();
  _lastRetrievedFrame = running ? running->renderedFrameCount() : 0;
  _priority = priority;
  _retrievalSerial = NextRetrievalSerial();
  _busy = true;
  gameObject().SetActive(true);
}

void PooledObject::MakeAvailable() {
  gameObject().SetActive(false);
  _priority = kFreePriority;
  _busy = false;
  // Back under the pool with its local values, not its world placement.
  transform().SetParent(_originalParent.Get(), false);
}

}  // namespace bonebox
