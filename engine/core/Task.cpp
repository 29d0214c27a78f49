/*
 * Backs the task templates with two plain functions: one writes a fault nobody looked at to the
 * log, the other tells a waiting coroutine whether its owner is gone.
 */
#include "engine/core/Task.h"

#include "engine/core/GameObject.h"

#include "engine/platform/Log.h"

namespace engine::detail {

void LogUnobservedTaskFault(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log::Error(std::string("Unobserved task fault: ") + e.what());
  } catch (...) {
    log::Error("Unobserved task fault: unknown error");
  }
}

bool IsOwnerGone(const Handle<Object>& owner) {
  Object* o = owner.Get();
  if (!o) return true;
  // A component goes with its game object, so either one being destroyed is enough.
  if (auto* c = dynamic_cast<Component*>(o)) return c->IsBeingDestroyed() || c->gameObject().IsBeingDestroyed();
  if (auto* g = dynamic_cast<GameObject*>(o)) return g->IsBeingDestroyed();
  return false;
}

}  // namespace engine::detail
