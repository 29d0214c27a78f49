#pragma once
// The body a component acts on: the one set on the template, else the one on its own object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

inline engine::Rigidbody* BodyOrOwn(const engine::Handle<engine::Rigidbody>& set, const engine::Component& owner) {
  if (engine::Rigidbody* body = set.Get()) return body;
  return owner.GetComponent<engine::Rigidbody>();
}

}  // namespace bonebox
