/*
 * Runs a door by setting its joint's target rotation and locking or freeing its swing axis. Open
 * unlocks the axis and aims at the open angles; Close aims at the closed ones and, unless the door
 * is already there, leaves a sequence watching until FinishClosing can lock it. _closing holds
 * that watch, and opening, death and tearing off all end it. Once _broken is set, Open and Close
 * do nothing.
 */
#include "game/vehicles/doors/PhysicalDoor.h"

#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/serialization/Registration.h"
#include "game/vehicles/VehicleSounds.h"

namespace bonebox {
namespace {

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 becomes 270. A
// tiny negative plus 360 can round to 360 itself, which the last line turns into 0.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

engine::Transform* PhysicalDoor::DoorRoot() const {
  engine::Transform* root = _doorRoot.Get();
  return root ? root : &transform();
}

void PhysicalDoor::Init(IInteractable* interactable) {
  _interactable = interactable;
  // TurnTo passes this rotation as the reference for each target, so Init must run before the door
  // has swung.
  _localRotation = DoorRoot()->localRotation();
  // The closed test compares angles as the engine reports them (0..360): a closed position
  // authored as -90 would otherwise never count as closed.
  _closeAngles = {Wrap360(_closeAngles.x), Wrap360(_closeAngles.y), Wrap360(_closeAngles.z)};
}

void PhysicalDoor::StopClosing() {
  if (_closing) StopSequence(_closing);
  _closing = {};
}

void PhysicalDoor::SetSwingAxis(engine::ConfigurableJointMotion motion) {
  engine::ConfigurableJoint* joint = _joint.Get();
  if (!joint) return;
  if (_openUp) joint->SetAngularYMotion(motion);
  else joint->SetAngularXMotion(motion);
}

void PhysicalDoor::TurnTo(const engine::Vector3& eulerAngles) {
  if (engine::ConfigurableJoint* joint = _joint.Get())
    joint->SetTargetRotationLocal(engine::EulerToQuaternion(eulerAngles), _localRotation);
}

void PhysicalDoor::Open() {
  if (_broken) return;
  // Without this, the watch could find the door still near its closed position and lock it again
  // as it starts to open.
  StopClosing();
  PlayClipOnce(_doorSource, _openClip);
  SetSwingAxis(engine::ConfigurableJointMotion::Limited);
  TurnTo(_openAngles);
  _isOpen = true;
}

// _isOpen stays true until the door is really shut. A call during closing is ignored, so there is
// never a second watch.
void PhysicalDoor::Close() {
  if (_broken || _closing) return;
  TurnTo(_closeAngles);
  if (IsInClosedPosition()) {
    FinishClosing();
    return;
  }
  _closing = StartSequence(CloseSequence());
}

void PhysicalDoor::FinishClosing() {
  SetSwingAxis(engine::ConfigurableJointMotion::Locked);
  PlayClipOnce(_doorSource, _closeClip);
  _isOpen = false;
  // The handle is only cleared, not stopped: when the sequence calls this, it is at its last
  // statement.
  _closing = {};
}

bool PhysicalDoor::IsInClosedPosition() const {
  const engine::Vector3 now = DoorRoot()->localEulerAngles();
  // Each angle's difference the short way round: a door shut at 0 that settles a hair below it
  // reads 359.97 there, and must still count as shut.
  engine::Vector3 difference = now - _closeAngles;
  // For 359.97 against 0: adding 180 gives 539.97, wrapping gives 179.97, and taking 180 off
  // leaves -0.03.
  for (int i = 0; i < 3; ++i) difference[i] = Wrap360(difference[i] + 180.0f) - 180.0f;
  // The three differences count together: 0.8 degrees on two axes makes about 1.13, which is not
  // shut.
  return glm::length(difference) < kCloseTolerance;
}

// Waits before its first test, since Close has just made the same test.
engine::Sequence PhysicalDoor::CloseSequence() {
  do {
    co_await engine::EndOfFrame{};
  } while (!IsInClosedPosition());
  FinishClosing();
}

void PhysicalDoor::DoDeath() {
  Korvel::DamageableObject::DoDeath();
  if (engine::ConfigurableJoint* joint = _joint.Get()) {
    SetSwingAxis(engine::ConfigurableJointMotion::Free);
    TurnTo(_openAngles);
    joint->SetRotationDriveMode(engine::RotationDriveMode::Slerp);
    joint->SetSlerpDrive({kBreakSpring, 0, FLT_MAX});
  }
  for (auto& object : _activateAfterBreak)
    if (engine::GameObject* o = object.Get()) o->SetActive(true);
  _broken = true;
  _blocked = true;
  // A break force of 0 breaks the joint in the next physics step.
  if (engine::ConfigurableJoint* joint = _joint.Get()) joint->SetBreakForce(0);
  // Ends a closing in progress, which could otherwise lock the axis that was just freed.
  StopClosing();
}

// Sets _broken and _blocked itself, so a joint that breaks without DoDeath leaves the door in the
// same state. The signal comes last, when listeners already see the door as detached.
void PhysicalDoor::OnJointBreak(float) {
  StopClosing();
  DoorRoot()->SetParent(nullptr, true);
  if (engine::AudioSource* source = _doorSource.Get()) source->pitch = _random.Range(_pitchRange.x, _pitchRange.y);
  PlayClipOnce(_doorSource, _detachClip);
  _broken = true;
  _blocked = true;
  _detached = true;
  DetachSignal.Raise(this, DetachType::Tear);
}

ENGINE_REGISTER_TYPE(PhysicalDoor, "bonebox.PhysicalDoor", ::engine::Component, Korvel::DamageableObject,
                     IInteractive<IInteractable>)

}  // namespace bonebox
