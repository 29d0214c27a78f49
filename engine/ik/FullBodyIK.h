#pragma once
// Hands, feet and the body pulled to effectors, as a seated driver or a hand pressed on a wound
// needs: the body bone first moves (and turns) toward the body effector, then each arm and leg
// is solved as a two-bone limb toward its hand or foot effector, bending toward its bend goal.
// Effectors start at weight 0, so a fresh solver leaves the animated pose alone.
#include "engine/ik/IKComponent.h"
#include "engine/ik/IKGoals.h"

namespace engine {

enum class FullBodyEffector { Body, LeftHand, RightHand, LeftFoot, RightFoot };
enum class FullBodyLimb { LeftArm, RightArm, LeftLeg, RightLeg };

class FullBodyIK : public IKComponent {
 public:
  // Scales every effector (0..1).
  float weight = 1;
  // The bone the body effector moves, usually the pelvis.
  Handle<Transform> bodyBone;
  IKLimb leftArm, rightArm, leftLeg, rightLeg;
  IKEffector body, leftHand, rightHand, leftFoot, rightFoot;
  IKBendGoal leftArmBend, rightArmBend, leftLegBend, rightLegBend;

  IKEffector& effector(FullBodyEffector which);
  IKLimb& limb(FullBodyLimb which);
  IKBendGoal& bendGoal(FullBodyLimb which);

  void Solve() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("weight", &FullBodyIK::weight);
    f.Field("bodyBone", &FullBodyIK::bodyBone);
    f.Field("leftArm", &FullBodyIK::leftArm);
    f.Field("rightArm", &FullBodyIK::rightArm);
    f.Field("leftLeg", &FullBodyIK::leftLeg);
    f.Field("rightLeg", &FullBodyIK::rightLeg);
    f.Field("body", &FullBodyIK::body);
    f.Field("leftHand", &FullBodyIK::leftHand);
    f.Field("rightHand", &FullBodyIK::rightHand);
    f.Field("leftFoot", &FullBodyIK::leftFoot);
    f.Field("rightFoot", &FullBodyIK::rightFoot);
    f.Field("leftArmBend", &FullBodyIK::leftArmBend);
    f.Field("rightArmBend", &FullBodyIK::rightArmBend);
    f.Field("leftLegBend", &FullBodyIK::leftLegBend);
    f.Field("rightLegBend", &FullBodyIK::rightLegBend);
  }
};

}  // namespace engine
