#pragma once
// A posable hand: its fingers, each with the bend and tilt this hand gives it. Bending or relaxing
// the hand straightens every tilt too.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/handposing/Finger.h"

namespace bonebox::handposing {

struct PosableFinger {
  handposing::Finger* Finger() const { return _finger.Get(); }
  float BendValue() const { return _bend; }
  float TiltValue() const { return _tilt; }
  void Set(handposing::Finger* finger, float bend, float tilt) {
    _finger = finger;
    _bend = bend;
    _tilt = tilt;
  }

  void ApplyPose();
  void Bend();
  void Relax();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_finger", &PosableFinger::_finger);
    f.Field("_bend", &PosableFinger::_bend);
    f.Field("_tilt", &PosableFinger::_tilt);
  }

 private:
  void Apply(float bend, float tilt);

  engine::Handle<handposing::Finger> _finger;
  float _bend = 0;
  float _tilt = 0;
};

class Hand : public engine::Component {
 public:
  std::vector<PosableFinger>& Fingers() { return _fingers; }
  void Bend();
  void Relax();
  // Every finger's bones, finger after finger, each finger's in bone order: the order a hand pose
  // records them in.
  std::vector<engine::Transform*> GetFingerBones() const;
  // Gives every finger the bend and tilt this hand lists for it.
  void ApplyPose();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_fingers", &Hand::_fingers);
  }

 private:
  std::vector<PosableFinger> _fingers;
};

}  // namespace bonebox::handposing
