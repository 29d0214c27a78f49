#pragma once
// One posable finger: a relaxed and a bent local rotation per bone, blended by a bend value
// (0 relaxed, 1 bent), with a sideways tilt of its first bone about its own y axis in degrees.
// Bones beyond the recorded rotations keep their pose: after finding more bones than were
// recorded, the two poses are to be saved again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace bonebox::handposing {

class Finger : public engine::Component {
 public:
  const std::vector<engine::Handle<engine::Transform>>& Bones() const { return _bones; }
  float BendValue() const { return _bend; }
  float TiltValue() const { return _tilt; }

  // The bones are this object and everything under it, in hierarchy order.
  void FindBones();
  void SaveRelax() { Save(_minBend); }
  void SaveBend() { Save(_maxBend); }
  void ApplyParameters();
  void SetBend(float bend);
  void SetTilt(float tilt);
  void Relax() { SetBend(0); }
  void Bend() { SetBend(1); }
  bool IsFingerReadyToBend() const { return !_minBend.empty() && !_maxBend.empty(); }
  bool IsFingerSetuped() const { return !_bones.empty(); }

  // The template's bend and tilt show as soon as the finger is made.
  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_bones", &Finger::_bones);
    f.Field("_bend", &Finger::_bend);
    f.Field("_tilt", &Finger::_tilt);
    f.Field("_minBend", &Finger::_minBend);
    f.Field("_maxBend", &Finger::_maxBend);
  }

 private:
  void Save(std::vector<engine::Quaternion>& into);

  std::vector<engine::Handle<engine::Transform>> _bones;
  float _bend = 0;
  float _tilt = 0;
  std::vector<engine::Quaternion> _minBend;
  std::vector<engine::Quaternion> _maxBend;
};

}  // namespace bonebox::handposing
