/*
 * Records a finger's local bone rotations and blends between the relaxed and bent sets. FindBones
 * must run before a save, and both sets are needed before a bend can show.
 */
#include "game/characters/handposing/Finger.h"

#include <algorithm>

#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "game/characters/rig/SkeletonData.h"

namespace bonebox::handposing {

void Finger::FindBones() {
  _bones.clear();
  for (engine::Transform* bone : TransformsUnder(transform())) _bones.emplace_back(bone);
}

void Finger::Save(std::vector<engine::Quaternion>& into) {
  // With no bones found, the recorded pose is kept rather than emptied.
  if (_bones.empty()) return;
  into.clear();
  // A missing bone records the identity rotation, so later indices still match their bones.
  for (const auto& bone : _bones) into.push_back(bone ? bone->localRotation() : engine::Quaternion(1, 0, 0, 0));
}

void Finger::ApplyParameters() {
  const size_t count = std::min({_bones.size(), _minBend.size(), _maxBend.size()});
  // Only the blend is clamped: at 1.5 the finger bends as at 1, but BendValue still gives 1.5.
  const float bend = std::clamp(_bend, 0.0f, 1.0f);
  for (size_t i = 0; i < count; ++i) {
    engine::Transform* bone = _bones[i].Get();
    if (!bone) continue;
    engine::Quaternion rotation = engine::math::Slerp(_minBend[i], _maxBend[i], bend);
    if (i == 0) rotation = rotation * engine::math::AngleAxis(_tilt, engine::Vector3(0, 1, 0));
    bone->SetLocalRotation(rotation);
  }
}

void Finger::SetBend(float bend) {
  _bend = bend;
  ApplyParameters();
}

void Finger::SetTilt(float tilt) {
  _tilt = tilt;
  ApplyParameters();
}

void Finger::Awake() {
  if (IsFingerReadyToBend()) ApplyParameters();
}

ENGINE_REGISTER_COMPONENT(Finger, "bonebox.handposing.Finger")

}  // namespace bonebox::handposing
