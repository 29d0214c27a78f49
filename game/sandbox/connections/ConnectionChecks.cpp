/*
 * Tells, as a text reason, why two connection points cannot be joined, and turns a measured
 * distance into a joint limit that stays in range.
 */
#include "game/sandbox/connections/ConnectionChecks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

namespace {

bool IsLive(const engine::Component* component) {
  return component && !component->IsBeingDestroyed() && !component->gameObject().IsBeingDestroyed();
}

bool IsFinite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string WhyPointRefused(const ConnectPoint& point, const char* which) {
  if (!IsLive(point.InteractableObject.Get())) return std::string("the ") + which + " entity is missing or destroyed";
  if (!IsLive(point.Rigidbody.Get())) return std::string("the ") + which + " body is missing or destroyed";
  if (!IsFinite(point.LocalConnectionPoint)) return std::string("the ") + which + " point is not a finite position";
  return {};
}

}  // namespace

std::string WhyConnectionRefused(const ConnectPoint& first, const ConnectPoint& second) {
  if (std::string why = WhyPointRefused(first, "first"); !why.empty()) return why;
  if (std::string why = WhyPointRefused(second, "second"); !why.empty()) return why;
  // Both bodies are known to be live by now, so equal pointers mean one real body and not two null
  // handles.
  if (first.Rigidbody.Get() == second.Rigidbody.Get()) return "both ends hold the same body";
  return {};
}

float ConnectionLimit(float distance) {
  // NaN has to be caught first, because std::clamp cannot put it in order; of the other values,
  // 130 becomes 100, -2 becomes 0 and infinity becomes 100.
  if (!std::isfinite(distance)) return kMaxConnectionLength;
  return std::clamp(distance, 0.0f, kMaxConnectionLength);
}

}  // namespace bonebox
