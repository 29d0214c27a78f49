/*
 * Keeps a bend and tilt per finger and pushes them into the finger components, for one finger or
 * the whole hand.
 */
#include "game/characters/handposing/Hand.h"

#include "engine/serialization/Registration.h"

namespace bonebox::handposing {

void PosableFinger::Apply(float bend, float tilt) {
  handposing::Finger* finger = _finger.Get();
  // Bend and Relax store their values before this check, so a record without a finger still
  // changes.
  if (!finger) return;
  finger->SetBend(bend);
  finger->SetTilt(tilt);
}

void PosableFinger::ApplyPose() { Apply(_bend, _tilt); }

void PosableFinger::Bend() {
  _bend = 1;
  _tilt = 0;
  Apply(_bend, _tilt);
}

void PosableFinger::Relax() {
  _bend = 0;
  _tilt = 0;
  Apply(_bend, _tilt);
}

void Hand::Bend() {
  for (PosableFinger& finger : _fingers) finger.Bend();
}

void Hand::Relax() {
  for (PosableFinger& finger : _fingers) finger.Relax();
}

void Hand::ApplyPose() {
  for (PosableFinger& finger : _fingers) finger.ApplyPose();
}

// Missing bones stay in the list as null entries, so the positions of the others do not shift.
std::vector<engine::Transform*> Hand::GetFingerBones() const {
  std::vector<engine::Transform*> bones;
  for (const PosableFinger& record : _fingers)
    if (const handposing::Finger* finger = record.Finger())
      for (const auto& bone : finger->Bones()) bones.push_back(bone.Get());
  return bones;
}

ENGINE_REGISTER_COMPONENT(Hand, "bonebox.handposing.Hand")

}  // namespace bonebox::handposing
