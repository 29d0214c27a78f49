/*
 * Feeds Bullet's solver the rows of a six-axis joint. getInfo1 applies the joint's current limits,
 * lets the base class count its rows and compute the frames, then plans up to seven extra rows:
 * one radial limit, three linear drives and three angular drives. getInfo2 writes the planned rows
 * behind the base rows, so it depends on getInfo1 having run for the same step. Row velocities are
 * those of A relative to B, and _dt must be positive because the radial limit divides by it.
 */
#include "engine/physics/ConfigurableJointConstraint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ImplicitDrive.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kPi = 3.14159265358979f;
// Share of a hard limit's overshoot removed per step, as Bullet's own limits do.
constexpr float kLimitErp = 0.2f;
// Below this outward speed a limit does not bounce, so resting bodies do not jitter.
constexpr float kBounceSpeed = 0.2f;
// The middle Euler axis must stay clear of ±90°, where XYZ angles degenerate.
constexpr float kMaxMiddleAngle = 89.0f;

// Rotation vector (axis × angle, shortest way) of a unit quaternion.
btVector3 RotationVector(btQuaternion q) {
  // q and −q are the same turn; choosing w ≥ 0 keeps the angle at or below 180°.
  if (q.w() < 0) q = -q;
  const btVector3 v(q.x(), q.y(), q.z());
  const float s = v.length();
  // Near zero the sine of the half angle equals the half angle, so 2v is the rotation vector and
  // the division by s is avoided.
  if (s < 1e-6f) return v * 2;
  // A 90° turn has s = w = 0.707: atan2 gives π/4, doubled to 1.571 rad, and v / s is the unit
  // axis.
  return v * (2 * std::atan2(s, q.w()) / s);
}

// A limit spring softens how fast an overshoot is pulled back; 0 spring is a hard limit.
float LimitErp(const SoftJointLimitSpring& spring, float dt) {
  if (spring.spring <= 0) return kLimitErp;
  const float k = spring.spring * dt;
  // With spring 100, damper 1 and dt 0.02, k is 2 and the result is 0.2 · 2 / 3 = 0.133. Without
  // damping it is the full 0.2, so a spring never pulls harder than a hard limit.
  return kLimitErp * k / (k + std::max(0.0f, spring.damper));
}

}  // namespace

// The joint is kept by reference and read during solving, so it must outlive this constraint.
// RO_XYZ makes Y the middle angle, which is why ApplyLimits caps Y at 89°.
ConfigurableJointConstraint::ConfigurableJointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                         const btTransform& frameB, const ConfigurableJoint& joint)
    : btGeneric6DofSpring2Constraint(a, b, frameA, frameB, RO_XYZ), _joint(joint) {}

void ConfigurableJointConstraint::ApplyLimits() {
  // Limited linear axes are free here: the radial row limits them together.
  for (int i = 0; i < 3; ++i) {
    // Bullet reads equal bounds as locked and a low bound above the high one as free.
    if (_joint.motion(i) == ConfigurableJointMotion::Locked) setLimit(i, 0, 0);
    else setLimit(i, 1, -1);
  }
  float low = std::clamp(_joint.lowAngularXLimit().limit, -180.0f, 180.0f) * kDegToRad;
  float high = std::clamp(_joint.highAngularXLimit().limit, -180.0f, 180.0f) * kDegToRad;
  // Bounds given the wrong way round would read as a free axis, so they are put in order.
  if (low > high) std::swap(low, high);
  const float y = std::min(std::abs(_joint.angularYLimit().limit), kMaxMiddleAngle) * kDegToRad;
  const float z = std::min(std::abs(_joint.angularZLimit().limit), 180.0f) * kDegToRad;
  const float ranges[3][2] = {{low, high}, {-y, y}, {-z, z}};
  // Bullet keeps one bounce value per axis, so X takes the larger of its two.
  const float bounce[3] = {std::max(_joint.lowAngularXLimit().bounciness, _joint.highAngularXLimit().bounciness),
                           _joint.angularYLimit().bounciness, _joint.angularZLimit().bounciness};
  for (int i = 0; i < 3; ++i) {
    switch (_joint.motion(3 + i)) {
      case ConfigurableJointMotion::Locked: setLimit(3 + i, 0, 0); break;
      case ConfigurableJointMotion::Free: setLimit(3 + i, 1, -1); break;
      case ConfigurableJointMotion::Limited:
        // Bullet wraps angles into ±π, so an end that rounding pushed past π would jump to the
        // other side.
        setLimit(3 + i, std::max(ranges[i][0], -kPi), std::min(ranges[i][1], kPi));
        break;
    }
    getRotationalLimitMotor(i)->m_bounce = std::clamp(bounce[i], 0.0f, 1.0f);
    // Set per axis: otherwise Bullet pulls every overshoot back at its global rate, leaving each
    // limit spring hard.
    setParam(BT_CONSTRAINT_STOP_ERP, LimitErp(i == 0 ? _joint.angularXLimitSpring() : _joint.angularYZLimitSpring(), _dt),
             3 + i);
  }
}

bool ConfigurableJointConstraint::Measure(const Row& row, float& effectiveMass, float& velocity) const {
  const btRigidBody& a = getRigidBodyA();
  const btRigidBody& b = getRigidBodyB();
  // Static bodies add 0 here. For a row through both centres, with a 2 kg A against a static B,
  // the sum is 0.5 and the effective mass 2.
  const float inverse = a.getInvMass() * row.linear.length2() + row.angularA.dot(a.getInvInertiaTensorWorld() * row.angularA) +
                        b.getInvMass() * row.linear.length2() + row.angularB.dot(b.getInvInertiaTensorWorld() * row.angularB);
  // The negated comparison refuses NaN as well as zero.
  if (!(inverse > 1e-12f)) return false;
  effectiveMass = 1 / inverse;
  velocity = row.linear.dot(a.getLinearVelocity()) + row.angularA.dot(a.getAngularVelocity()) -
             row.linear.dot(b.getLinearVelocity()) - row.angularB.dot(b.getAngularVelocity());
  return true;
}

void ConfigurableJointConstraint::AddDrive(Row row, float spring, float damper, float maxForce, float error,
                                           float targetVelocity) {
  float mass = 0, velocity = 0;
  if (!Measure(row, mass, velocity)) return;
  const DriveRow drive = ImplicitDrive(spring, damper, maxForce, error, targetVelocity, velocity, mass, _dt);
  row.target = drive.targetVelocity;
  row.low = drive.lowImpulse;
  row.high = drive.highImpulse;
  // The seven slots of _rows match the most the planners can add (1 + 3 + 3); a row that Measure
  // refuses takes no slot.
  _rows[static_cast<size_t>(_extraRows++)] = row;
}

void ConfigurableJointConstraint::PlanRadialLimit() {
  const btTransform& ta = getCalculatedTransformA();
  const btTransform& tb = getCalculatedTransformB();
  const btVector3 offset = ta.getOrigin() - tb.getOrigin();
  btVector3 radial(0, 0, 0);
  bool anyLimited = false;
  for (int i = 0; i < 3; ++i) {
    if (_joint.motion(i) != ConfigurableJointMotion::Limited) continue;
    // The offset counts along Limited axes alone, taken from B's frame: with X and Y limited the
    // allowed region is a cylinder along Z.
    const btVector3 axis = tb.getBasis().getColumn(i);
    radial += axis * offset.dot(axis);
    anyLimited = true;
  }
  const float r = radial.length();
  // An offset this short gives no usable direction to normalize below.
  if (!anyLimited || r < 1e-5f) return;
  const SoftJointLimit& limit = _joint.linearLimit();
  const SoftJointLimitSpring& spring = _joint.linearLimitSpring();
  const float overshoot = r - std::max(0.0f, limit.limit);
  if (spring.spring > 0 && overshoot <= 0) return;  // a soft limit only pulls once passed
  // A positive contactDistance leaves the row out until the anchor is that near the limit: with
  // limit 1 and contactDistance 0.1 it appears from r = 0.9.
  if (limit.contactDistance > 0 && overshoot < -limit.contactDistance) return;

  Row row;
  row.linear = radial / r;
  // The arm from each centre of mass to its anchor turns the pull into torque as well.
  row.angularA = (ta.getOrigin() - getRigidBodyA().getCenterOfMassPosition()).cross(row.linear);
  row.angularB = (tb.getOrigin() - getRigidBodyB().getCenterOfMassPosition()).cross(row.linear);
  float mass = 0, velocity = 0;
  if (!Measure(row, mass, velocity)) return;
  // For a hard limit at dt 0.02, an anchor 0.1 m past it gets a target of −0.2 · 0.1 / 0.02 = −1
  // m/s. At 0.1 m inside the target is 5 m/s, and as the impulse cannot be positive, the row just
  // slows an anchor moving outward faster than that.
  if (spring.spring > 0) {
    const DriveRow drive = ImplicitDrive(spring.spring, spring.damper, FLT_MAX, -overshoot, 0, velocity, mass, _dt);
    row.target = drive.targetVelocity;
    row.low = drive.lowImpulse;
  } else {
    // Inside the limit the row only forbids crossing it within this step (speculative).
    row.target = overshoot > 0 ? -kLimitErp * overshoot / _dt : -overshoot / _dt;
    if (limit.bounciness > 0 && velocity > kBounceSpeed) row.target = std::min(row.target, -limit.bounciness * velocity);
    row.low = -FLT_MAX;
  }
  row.high = 0;  // it only ever pulls the anchors together
  _rows[static_cast<size_t>(_extraRows++)] = row;
}

void ConfigurableJointConstraint::PlanLinearDrives() {
  const btTransform& ta = getCalculatedTransformA();
  const btTransform& tb = getCalculatedTransformB();
  const btVector3 offset = ta.getOrigin() - tb.getOrigin();
  const JointDrive* drives[3] = {&_joint.xDrive(), &_joint.yDrive(), &_joint.zDrive()};
  const Vector3 target = _joint.targetPosition();
  const Vector3 targetVelocity = _joint.targetVelocity();
  for (int i = 0; i < 3; ++i) {
    const JointDrive& drive = *drives[i];
    // A locked axis already has a base row holding it, which a drive would fight. Limited axes
    // keep their drives.
    if (!drive.active() || _joint.motion(i) == ConfigurableJointMotion::Locked) continue;
    Row row;
    row.linear = tb.getBasis().getColumn(i);
    row.angularA = (ta.getOrigin() - getRigidBodyA().getCenterOfMassPosition()).cross(row.linear);
    row.angularB = (tb.getOrigin() - getRigidBodyB().getCenterOfMassPosition()).cross(row.linear);
    // With target 1 and a current offset of 0.4 along the axis, the error is 0.6, so the spring
    // pushes A in the positive direction.
    AddDrive(row, drive.positionSpring, drive.positionDamper, drive.maximumForce, target[i] - offset.dot(row.linear),
             targetVelocity[i]);
  }
}

void ConfigurableJointConstraint::PlanAngularDrives() {
  const btTransform& ta = getCalculatedTransformA();
  const btTransform& tb = getCalculatedTransformB();
  // The rotation still to go, in joint space: target · current⁻¹, never through Euler angles,
  // so targets that keep turning (rotors) work.
  const btQuaternion current = tb.getRotation().inverse() * ta.getRotation();
  const Quaternion t = _joint.targetRotation();
  const btQuaternion target(t.x, t.y, t.z, t.w);
  const btVector3 error = RotationVector((target * current.inverse()).normalized());
  const Vector3 targetVelocity = _joint.targetAngularVelocity();
  const bool slerp = _joint.rotationDriveMode() == RotationDriveMode::Slerp;
  for (int i = 0; i < 3; ++i) {
    // Slerp mode uses one drive for the three axes; otherwise X has its own, and Y and Z share
    // one.
    const JointDrive& drive = slerp ? _joint.slerpDrive() : (i == 0 ? _joint.angularXDrive() : _joint.angularYZDrive());
    if (!drive.active() || _joint.motion(3 + i) == ConfigurableJointMotion::Locked) continue;
    Row row;
    // With no linear part the row measures the spin of A relative to B about this axis, the same
    // frame that error[i] is expressed in.
    row.angularA = row.angularB = tb.getBasis().getColumn(i);
    AddDrive(row, drive.positionSpring, drive.positionDamper, drive.maximumForce, error[i], targetVelocity[i]);
  }
}

void ConfigurableJointConstraint::getInfo1(btConstraintInfo1* info) {
  // Limits go first because the base class's row count depends on them. The planners run after the
  // base call because they read the transforms it computes.
  ApplyLimits();
  btGeneric6DofSpring2Constraint::getInfo1(info);  // also computes the frames for this step
  _baseRows = info->m_numConstraintRows;
  _extraRows = 0;
  PlanRadialLimit();
  PlanLinearDrives();
  PlanAngularDrives();
  // The solver reserves rows from this count, so getInfo2 must fill exactly _extraRows more.
  info->m_numConstraintRows += _extraRows;
}

void ConfigurableJointConstraint::getInfo2(btConstraintInfo2* info) {
  btGeneric6DofSpring2Constraint::getInfo2(info);
  for (int k = 0; k < _extraRows; ++k) {
    const Row& row = _rows[static_cast<size_t>(k)];
    // rowskip is the distance between rows in the solver's arrays: with 3 base rows, the second
    // extra row starts at 4 · rowskip.
    const int s = (_baseRows + k) * info->rowskip;
    for (int i = 0; i < 3; ++i) {
      info->m_J1linearAxis[s + i] = row.linear[i];
      info->m_J1angularAxis[s + i] = row.angularA[i];
      info->m_J2linearAxis[s + i] = -row.linear[i];
      info->m_J2angularAxis[s + i] = -row.angularB[i];
    }
    info->m_constraintError[s] = row.target;
    info->m_lowerLimit[s] = row.low;
    info->m_upperLimit[s] = row.high;
  }
}

}  // namespace engine
