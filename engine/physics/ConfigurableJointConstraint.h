#pragma once
// The Bullet side of a ConfigurableJoint: a 6-DoF constraint (order XYZ) for the locked linear
// axes and the angular limits, with our own rows appended each step for what Bullet's 6-DoF does
// not do as the game needs: the radial linear limit and the implicit drives. Every setting is
// read from the joint at each step, so motions, limits and targets change at run time.
#include <array>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace engine {

class ConfigurableJoint;

class ConfigurableJointConstraint : public btGeneric6DofSpring2Constraint {
 public:
  ConfigurableJointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                              const ConfigurableJoint& joint);

  // The step length the drives are solved for (set before each step).
  void SetStep(float dt) { _dt = dt; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;

 private:
  // One extra row: J1 = (linear, angularA), J2 = (−linear, −angularB); the solver drives
  // J·v to `target` with the accumulated impulse kept within [low, high].
  struct Row {
    btVector3 linear{0, 0, 0};
    btVector3 angularA{0, 0, 0};
    btVector3 angularB{0, 0, 0};
    float target = 0;
    float low = 0;
    float high = 0;
  };

  void ApplyLimits();
  void PlanRadialLimit();
  void PlanLinearDrives();
  void PlanAngularDrives();
  // The row's effective mass 1/(J·M⁻¹·Jᵀ) and the current J·v; false when nothing can move it.
  bool Measure(const Row& row, float& effectiveMass, float& velocity) const;
  void AddDrive(Row row, float spring, float damper, float maxForce, float error, float targetVelocity);

  const ConfigurableJoint& _joint;
  float _dt = 0.02f;
  int _baseRows = 0;
  int _extraRows = 0;
  std::array<Row, 7> _rows;
};

}  // namespace engine
