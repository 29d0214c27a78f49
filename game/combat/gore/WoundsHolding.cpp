/*
 * Listens to the damage of a set of body parts and moves the left hand's IK target onto the place
 * of the last wound. The subscriptions are rebuilt from the part list when the component is
 * enabled, or configured while active, and dropped when it is disabled or destroyed. Each damage
 * then reaches Hold, which does nothing unless the target, the IK solver and the part's visual
 * bone are all there.
 */
#include "game/combat/gore/WoundsHolding.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void WoundsHolding::Configure(engine::Transform* leftHandTarget, engine::FullBodyIK* fullBody,
                              std::vector<HumanBodyPart*> parts) {
  Unsubscribe();
  _leftHandIKTarget = leftHandTarget;
  _fullBody = fullBody;
  _humanBodyParts.assign(parts.begin(), parts.end());
  if (isActiveAndEnabled()) OnEnable();
}

void WoundsHolding::OnEnable() {
  // Configure can call this on a component already enabled; without clearing first, a part kept in
  // the list would be subscribed twice.
  Unsubscribe();
  for (const auto& handle : _humanBodyParts)
    if (HumanBodyPart* part = handle.Get())
      _tokens.push_back({handle, part->DamageTaken.Subscribe([this, part](Damage d, IDamageable*) { Hold(*part, d); })});
}

void WoundsHolding::Unsubscribe() {
  for (const Subscription& s : _tokens)
    if (HumanBodyPart* part = s.part.Get()) part->DamageTaken.Unsubscribe(s.token);
  _tokens.clear();
}

void WoundsHolding::Hold(HumanBodyPart& part, const Damage& damage) {
  if (!damage.Collider.Get() && damage.Position == engine::Vector3(0)) return;
  engine::Transform* target = _leftHandIKTarget.Get();
  engine::FullBodyIK* fullBody = _fullBody.Get();
  engine::Transform* bone = part.VisualBone();
  if (!target || !fullBody || !bone) return;
  engine::IKEffector& hand = fullBody->effector(engine::FullBodyEffector::LeftHand);
  hand.target = target;
  target->SetParent(bone, true);
  target->SetLocalPosition(bone->InverseTransformPoint(damage.Position) + target->right() * kHandOffset);
  engine::Vector3 d = part.transform().position() - damage.Position;
  // Too short a vector can't be normalised, so zero takes its place and the target is then not
  // turned.
  d = glm::length(d) > 1e-5f ? glm::normalize(d) : engine::Vector3(0);
  const engine::Vector3 look = glm::cross(part.transform().forward(), d);
  if (glm::length(look) > 1e-6f && glm::length(d) > 0) target->SetRotation(engine::math::LookRotation(look, d));
  hand.positionWeight = 1;
  hand.rotationWeight = 1;
  engine::log::Info("[GORE] " + part.gameObject().name() + " is held");
}

ENGINE_REGISTER_COMPONENT(WoundsHolding, "bonebox.WoundsHolding")

}  // namespace bonebox
