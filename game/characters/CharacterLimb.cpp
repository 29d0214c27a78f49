#include "game/characters/CharacterLimb.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void CharacterLimb::SetLimbRigidbodies(std::vector<engine::Rigidbody*> bodies) {
  _limbRigidbodies.clear();
  for (engine::Rigidbody* body : bodies) _limbRigidbodies.emplace_back(body);
}

bool CharacterLimb::Sweep(engine::Rigidbody& body, const CollidersContainer* ignored, LimbHit& hit) const {
  bool any = false;
  engine::Bounds box;
  for (engine::Collider* c : body.gameObject().GetComponents<engine::Collider>()) {
    if (!c->enabled() || c->isTrigger()) continue;
    if (!any) box = c->bounds();
    else box.Encapsulate(c->bounds());
    any = true;
  }
  if (!any) return false;
  const engine::Vector3 reach(kSweepDistance);
  for (engine::Collider* other : engine::Physics::OverlapBox(box.center, box.extents + reach, engine::Quaternion(1, 0, 0, 0),
                                                             _layers, engine::QueryTriggerInteraction::Ignore)) {
    if (!other || (ignored && ignored->ContainsCollider(other))) continue;
    // Blows land on bodies: the floor a foot stands on is no target.
    if (!other->attachedRigidbody()) continue;
    // Where the limb meets the other's bounds, and the way out of them toward the limb.
    const engine::Bounds theirs = other->bounds();
    const engine::Vector3 point = glm::clamp(box.center, theirs.min(), theirs.max());
    const engine::Vector3 away = box.center - theirs.center;
    hit = LimbHit{point, glm::length(away) > 1e-5f ? glm::normalize(away) : engine::Vector3(0, 1, 0), other};
    return true;
  }
  return false;
}

bool CharacterLimb::Hit(const CollidersContainer* ignored) {
  LimbHit hit;
  bool found = false;
  for (const auto& handle : _limbRigidbodies) {
    engine::Rigidbody* body = handle.Get();
    if (body && Sweep(*body, ignored, hit)) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  // The struck character takes the blow physically before anyone hears of it; one contact is one
  // hit, so damage, force and effects apply once.
  if (auto* broadcaster = hit.collider->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>())
    if (engine::PuppetMaster* puppet = broadcaster->puppet()) puppet->SwitchToMode(engine::PuppetMode::Active);
  Hitted.Raise(hit);
  return true;
}

ENGINE_REGISTER_COMPONENT(CharacterLimb, "bonebox.CharacterLimb")

}  // namespace bonebox
