/*
 * Joins the character's arms to its own lost limbs. A limb's detach signal raises NeedHoldPoint on
 * its entry, whose handler calls OnNeedHoldPoint, and that offers the limb to both arms through
 * Hold. OnEnable makes the subscriptions and OnDisable takes them back; joints already made
 * outlast OnDisable and are undone by Release.
 */
#include "game/combat/gore/HoldingDismemberedLimb.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void HoldingDismemberedLimb::Configure(HealthContainer* health, OldLimb* leftArm, OldLimb* rightArm,
                                       std::vector<LimbHandlingData> entries) {
  // The old subscriptions must go first: they point at elements of _limbHandlingData, which the
  // assignment below replaces.
  OnDisable();
  _healthContainer = health;
  _leftArm.Limb = leftArm;
  _rightArm.Limb = rightArm;
  _limbHandlingData = std::move(entries);
  if (isActiveAndEnabled()) OnEnable();
}

void HoldingDismemberedLimb::OnEnable() {
  // Clears earlier subscriptions, so enabling twice does not make one detach raise two holds.
  OnDisable();
  if (HealthContainer* health = _healthContainer.Get()) {
    _subscribedHealth = health;
    _healthToken = health->OnHealthEnded.Subscribe([this](HealthContainer*, float) {
      Release(_leftArm);
      Release(_rightArm);
    });
  }
  for (LimbHandlingData& entry : _limbHandlingData) {
    OldLimb* limb = entry.Limb.Get();
    if (!limb) continue;
    LimbHandlingData* e = &entry;
    Subscriptions s;
    s.limb = limb;
    s.entry = e;
    s.needHold = entry.NeedHoldPoint.Subscribe([this](LimbHandlingData* d) { OnNeedHoldPoint(*d); });
    s.detach = limb->DetachSignal.Subscribe([e](IDetachable*, DetachType) { e->NeedHoldPoint.Raise(e); });
    _tokens.push_back(s);
  }
}

void HoldingDismemberedLimb::OnDisable() {
  if (HealthContainer* health = _subscribedHealth.Get()) health->OnHealthEnded.Unsubscribe(_healthToken);
  _subscribedHealth = {};
  for (const Subscriptions& s : _tokens) {
    if (OldLimb* limb = s.limb.Get()) limb->DetachSignal.Unsubscribe(s.detach);
    s.entry->NeedHoldPoint.Unsubscribe(s.needHold);
  }
  _tokens.clear();
}

void HoldingDismemberedLimb::OnNeedHoldPoint(LimbHandlingData& entry) {
  HealthContainer* health = _healthContainer.Get();
  OldLimb* limb = entry.Limb.Get();
  // A character without a health container counts as alive and still grabs.
  if (!limb || (health && health->IsHealthEnded())) return;
  Hold(_leftArm, *limb, entry.HoldLeftHandParameters.get());
  Hold(_rightArm, *limb, entry.HoldRightHandParameters.get());
}

void HoldingDismemberedLimb::Hold(HoldingArm& arm, OldLimb& limb, const ConfigurableJointParameters* parameters) {
  OldLimb* own = arm.Limb.Get();
  // The arm that came off returns here, before Release, and so keeps any joint it already had.
  if (!own || own == &limb) return;  // a lost arm does not grab itself
  // Runs before the bodies are checked, so an arm lacking a body, or offered a limb lacking one,
  // ends up holding nothing.
  Release(arm);
  engine::Rigidbody* hand = own->PhysicalBone();
  engine::Rigidbody* held = limb.PhysicalBone();
  if (!hand || !held) return;
  auto* joint = hand->gameObject().AddComponent<engine::ConfigurableJoint>();
  joint->SetConnectedBody(held);
  if (parameters) parameters->ApplyParametersToJoint(*joint);
  arm._createdConnection = joint;
}

void HoldingDismemberedLimb::Release(HoldingArm& arm) {
  if (engine::ConfigurableJoint* joint = arm._createdConnection.Get()) engine::Engine::Current().Destroy(joint);
  arm._createdConnection = {};
}

ENGINE_REGISTER_COMPONENT(HoldingDismemberedLimb, "bonebox.HoldingDismemberedLimb")

}  // namespace bonebox
