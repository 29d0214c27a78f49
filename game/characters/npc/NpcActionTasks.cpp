/*
 * Carries out the moves of behaviour graphs by reading characters, collectors and transforms from
 * blackboard parameters and passing requests on to them. Some tasks send one request and end
 * within OnExecute, while the lasting ones start in OnExecute, may repeat work in OnUpdate and
 * undo it in OnStop. Parameters are tested for null on use, and a lasting task that lacks what it
 * needs mostly ends with success at once.
 */
#include "game/characters/npc/NpcActionTasks.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox::npc {

// ---- Chase

void Chase::OnExecute() {
  // A route kept from an earlier run of this task would lead towards an old goal.
  _route.Reset();
  if (RagdollCharacterController* character = _character.value())
    character->ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
}

void Chase::OnUpdate() {
  RagdollCharacterController* character = _character.value();
  TargetCollector* collector = _targetCollector.value();
  ITarget* target = collector ? collector->NearestObject() : nullptr;
  // The nearest object is asked for afresh each update, so the chase switches targets without any
  // subscription and ends in the first update that finds none.
  if (!character || !target || !target->TargetRoot() || !character->TargetRoot()) {
    EndAction(true);
    return;
  }
  character->Move(
      _route.DirectionTowards(character->TargetRoot()->position(), target->TargetRoot()->position(), engine::Time::time()),
      false);
}

void Chase::OnStop() {
  if (RagdollCharacterController* character = _character.value()) character->StopMoving();
}

// ---- Combat

void Combat::OnExecute() {
  RagdollCharacterController* character = _character.value();
  // Leaving here means no subscription and no fire cycle exist yet; OnStop copes with that because
  // its helpers accept empty handles.
  if (!character || !character->CurentShootable()) {
    EndAction(true);
    return;
  }
  TargetCollector* collector = _targetCollector.value();
  ListenTo(collector);
  // The subscription reports changes only, so a target that was already nearest has to be bound by
  // hand. Without this, OnUpdate would find nothing bound and end the fight.
  if (collector) BindTarget(collector->NearestObject());
  character->ApplyCharacterSetup(CharacterStandMode::Combat, CharacterMoveMode::Strafe);
  StartFireCycle();
}

void Combat::LookAt(ITarget& target) {
  if (RagdollCharacterController* character = _character.value()) character->SetLookTarget(target.TargetAimRoot());
}

void Combat::SetShooting(bool shooting) {
  RagdollCharacterController* character = _character.value();
  if (!character) return;
  if (shooting) {
    character->Shot();
  } else {
    character->StopShooting();
  }
}

void Combat::OnStop() {
  // The cycle goes first so that it cannot order another burst after the cease-fire below.
  // StopShooting is still needed, since the sequence may have been halted in the middle of its
  // firing half.
  StopFireCycle();
  StopListening();
  if (RagdollCharacterController* character = _character.value()) {
    character->StopShooting();
    character->StopMoving();
    character->ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
  }
}

// ---- Drive

void Drive::OnExecute() {
  RagdollCharacterController* character = _character.value();
  TargetCollector* collector = _targetCollector.value();
  ITarget* target = collector ? collector->NearestObject() : nullptr;
  // A target is an interactive of its entity: the vehicle is another interactive of that entity.
  auto* part = target ? dynamic_cast<IInteractive<IInteractable>*>(target) : nullptr;
  // Goes from the target to the object that owns it, then asks that object for its vehicle role.
  // Each step passes null on, so a target that is no interactive, or whose object is no vehicle,
  // ends the task below.
  IInteractable* interactable = part ? part->Interactable() : nullptr;
  IVehicle* found = interactable ? interactable->GetInteractive<IVehicle>() : nullptr;
  if (!character || !found || found->CurentDriver() || !character->IsBalanced()) {
    EndAction(true);
    return;
  }
  // Everything has been checked by now, so boarding is not left half done. The character halts
  // before it takes the wheel, and both sides are told: the character gets its vehicle and the
  // vehicle its driver.
  vehicle = found;
  character->StopMoving();
  character->Drive(found);
  found->PutDriver(character);
  found->SetRandomInputEnabled(true);
  // Whoever the driver was, his leaving ends the task. The token is kept so that OnStop can
  // withdraw the lambda, which captures this task.
  _driverOut = found->DriverOut.Subscribe([this](IDriver*) { EndAction(true); });
}

void Drive::OnStop() {
  // The handle is empty if boarding was refused or the vehicle is gone, and then there is nothing
  // to unsubscribe from.
  if (IVehicle* driven = vehicle.Get()) driven->DriverOut.Unsubscribe(_driverOut);
  vehicle = {};
  _driverOut = {};
}

// ---- single requests

void Hit::OnExecute() {
  agent()->Hit();
  EndAction(true);
}

void Jump::OnExecute() {
  agent()->Jump();
  EndAction(true);
}

void Kick::OnExecute() {
  agent()->Kick();
  EndAction(true);
}

void Punch::OnExecute() {
  agent()->Punch();
  EndAction(true);
}

// The stop and the relaxed setup are given once; nothing here holds the character still
// afterwards.
void Idle::OnExecute() {
  agent()->StopMoving();
  agent()->ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
  EndAction(true);
}

// ---- PanicFlee

void PanicFlee::OnExecute() {
  engine::Transform* root = _moveableRoot.value();
  const engine::Vector3 forward = root ? root->forward() : engine::Vector3(0.0f);
  // Turns about the world's vertical axis, so the slope of the facing is kept. A body facing (0,
  // 0, 1) flees along about (0.17, 0, 0.98). With no root the forward is zero, and so is the
  // direction.
  const engine::Quaternion turn = glm::angleAxis(glm::radians(kTurnDegrees), engine::Vector3(0, 1, 0));
  direction = NormalisedOrZero(turn * forward);
}

void PanicFlee::OnUpdate() {
  engine::Transform* root = _moveableRoot.value();
  // RotateTo is given a point, not a direction, so one is set 10 units ahead of the current
  // position. Moving it along with the body keeps the facing parallel to the flight.
  if (IRotateable* rotateable = _rotateable.value(); rotateable && root)
    rotateable->RotateTo(root->position() + direction * 10.0f);
  if (IMoveable* moveable = _moveable.value()) moveable->Move(direction, false);
}

void PanicFlee::OnStop() {
  // Movement was requested in every update, so a zero direction is sent to cancel the last
  // request.
  if (IMoveable* moveable = _moveable.value()) moveable->Move(engine::Vector3(0.0f), false);
}

// The strings are given separately from the class names, so renaming a class does not require
// changing its string. The last two entries are components, not tasks, and use the other macro.
ENGINE_REGISTER_TYPE(ActivateEmotion, "bonebox.ActivateEmotion", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Chase, "bonebox.Chase", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Combat, "bonebox.Combat", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Drive, "bonebox.Drive", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Hit, "bonebox.Hit", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Idle, "bonebox.Idle", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Jump, "bonebox.Jump", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Kick, "bonebox.Kick", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Punch, "bonebox.Punch", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(PanicFlee, "bonebox.PanicFlee", ::engine::ActionTaskBase)
ENGINE_REGISTER_COMPONENT(StopMoving, "bonebox.StopMoving")
ENGINE_REGISTER_COMPONENT(TargetLost, "bonebox.TargetLost")

}  // namespace bonebox::npc
