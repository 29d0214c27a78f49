/*
 * Moves a character between its standing setup and a vehicle's seat. Drive saves the skeleton's
 * local pose, switches the standing parts off, hangs the skeleton under the seat and turns the
 * solver on; StopDrive reverses this at a given position. _curentVehicle marks the character as
 * seated and guards the way out, while _standingPose carries the saved bones from one call to the
 * other. StopInteract, also reached from Dispose, leaves through the vehicle where it can and
 * calls StopDrive itself otherwise.
 */
#include "game/characters/CharacterInteraction.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/DriverSeat.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

namespace {

// The skeleton hangs on the object that carries the CharacterAnimator. Without one the result is
// null, and callers skip the skeleton steps.
engine::GameObject* AnimatedObject(RagdollCharacterController& character) {
  CharacterAnimator* animator = character.GetCharacterAnimator();
  return animator ? &animator->gameObject() : nullptr;
}

}  // namespace

void CharacterInteraction::SetSeatTargets(bool on, const DriverData* data) {
  engine::FullBodyIK* ik = _fullBodyIK.Get();
  if (!ik) return;
  // The solver runs only while seated; off it costs nothing.
  ik->weight = on ? 1.0f : 0.0f;
  // Switching off clears the target as well as the weights, so the solver keeps no reference to a
  // seat that was left. Hands follow their point's rotation too; feet and body follow position
  // only.
  auto pin = [on](engine::IKEffector& effector, const engine::Handle<engine::Transform>* target, bool rotation) {
    effector.target = on && target ? target->Get() : nullptr;
    effector.positionWeight = on ? 1.0f : 0.0f;
    effector.rotationWeight = on && rotation ? 1.0f : 0.0f;
  };
  auto bend = [on](engine::IKBendGoal& goal, const engine::Handle<engine::Transform>* target) {
    goal.target = on && target ? target->Get() : nullptr;
    goal.weight = on ? 1.0f : 0.0f;
  };
  pin(ik->leftHand, data ? &data->LeftHandIK : nullptr, true);
  pin(ik->rightHand, data ? &data->RightHandIK : nullptr, true);
  bend(ik->leftArmBend, data ? &data->LeftHandBendIK : nullptr);
  bend(ik->rightArmBend, data ? &data->RightHandBendIK : nullptr);
  pin(ik->leftFoot, data ? &data->LeftFootIK : nullptr, false);
  pin(ik->rightFoot, data ? &data->RightFootIK : nullptr, false);
  pin(ik->body, data ? &data->BodyIK : nullptr, false);
}

// Walks the bones with a stack instead of recursion. For children A and B, with A1 under A, it
// records B, A, A1; the order does not matter because poses are local. The skeleton's root is left
// out, as StopDrive sets its pose itself.
void CharacterInteraction::KeepStandingPose(engine::Transform& skeleton) {
  _standingPose.clear();
  std::vector<engine::Transform*> open(skeleton.children().begin(), skeleton.children().end());
  while (!open.empty()) {
    engine::Transform* bone = open.back();
    open.pop_back();
    _standingPose.push_back({bone, bone->localPosition(), bone->localRotation()});
    open.insert(open.end(), bone->children().begin(), bone->children().end());
  }
}

void CharacterInteraction::RestoreStandingPose() {
  // Bones destroyed during the ride are skipped, and clearing the list makes a second call do
  // nothing.
  for (const BonePose& pose : _standingPose)
    if (engine::Transform* bone = pose.bone.Get()) bone->SetLocalPositionAndRotation(pose.position, pose.rotation);
  _standingPose.clear();
}

void CharacterInteraction::Drive(IVehicle* vehicle) {
  RagdollCharacterController* character = _character.Get();
  if (!vehicle || !character) return;
  _curentVehicle = vehicle;
  // Saved before the solver is turned on, while the bones still hold the standing pose.
  if (engine::GameObject* animated = AnimatedObject(*character)) KeepStandingPose(animated->transform());
  if (auto* locomotion = character->GetCharacterPuppet()) locomotion->SetEnabled(false);
  if (auto* puppet = character->PuppetRig()) {
    puppet->SwitchToDisabledMode(true);
    puppet->SetEnabled(false);
  }
  engine::GameObject* animated = AnimatedObject(*character);
  // A running animator would keep writing clip poses to the bones the solver is bending.
  if (animated)
    if (auto* animator = animated->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* body = _characterBody.Get()) {
    body->SetIsKinematic(true);
    body->SetDetectCollisions(false);
    body->SetInterpolation(engine::RigidbodyInterpolation::None);
  }
  // A vehicle that is no IDriverSeat gives no data: the character is still switched off, but its
  // skeleton is not moved under a seat.
  const auto* seat = dynamic_cast<const IDriverSeat*>(vehicle);
  const DriverData* data = seat ? &seat->GetDriverData() : nullptr;
  if (animated && data && data->Parent.Get()) {
    animated->transform().SetParent(data->Parent.Get(), false);
    animated->transform().SetLocalPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  }
  SetSeatTargets(true, data);
}

// Returns early when no vehicle is set, so a second call after the character has got out changes
// nothing.
void CharacterInteraction::StopDrive(IVehicle*, const engine::Vector3& position) {
  engine::log::Info("STOP");
  RagdollCharacterController* character = _character.Get();
  if (!_curentVehicle || !character) return;
  engine::Rigidbody* body = _characterBody.Get();
  engine::GameObject* animated = AnimatedObject(*character);
  // The body moves first because the skeleton is hung under it below and takes its position from
  // it.
  if (body) body->transform().SetPosition(position);
  if (animated) animated->transform().SetPosition(position);
  engine::PuppetMaster* puppet = character->PuppetRig();
  if (puppet) puppet->Teleport(position, engine::Quaternion(1, 0, 0, 0), false);
  if (animated && body) {
    animated->transform().SetParent(&body->transform(), false);
    animated->transform().SetLocalPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  }
  // Runs before the animator is enabled, so bones its clips do not key start from the standing
  // pose rather than the seated one.
  RestoreStandingPose();
  if (animated)
    if (auto* animator = animated->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  if (auto* locomotion = character->GetCharacterPuppet()) locomotion->SetEnabled(true);
  if (puppet) puppet->SwitchToMode(engine::PuppetMode::Kinematic);
  if (body) {
    body->SetIsKinematic(false);
    body->SetDetectCollisions(true);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  }
  if (puppet) {
    puppet->SetEnabled(true);
    puppet->SwitchToMode(engine::PuppetMode::Active);
  }
  SetSeatTargets(false, nullptr);
  // Comes after the switch to Active, so no mode change above can follow the fall.
  if (HealthContainer* health = _health.Get(); health && health->IsHealthEnded()) character->LoseBalanceImmediatly(false);
  _curentVehicle = nullptr;
}

void CharacterInteraction::StopInteract() {
  // Copied because OutDriver may lead back into StopDrive, which clears the member.
  IVehicle* vehicle = _curentVehicle;
  if (!vehicle) return;
  RagdollCharacterController* character = _character.Get();
  // Through the vehicle, so it lets go of its driver and puts it at its exit point.
  if (character && vehicle->CurentDriver() == static_cast<IDriver*>(character)) vehicle->OutDriver(character);
  // Still set when the vehicle named another driver or did not call StopDrive. The character then
  // gets out where its body is, or at the origin without one.
  if (_curentVehicle) {
    engine::Rigidbody* body = _characterBody.Get();
    StopDrive(vehicle, body ? body->transform().position() : engine::Vector3(0));
  }
}

ENGINE_REGISTER_TYPE(CharacterInteraction, "bonebox.CharacterInteraction", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
