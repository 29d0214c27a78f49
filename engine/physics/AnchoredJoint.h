#pragma once
// A joint with an anchor and an axis on its own body and a connected anchor on the connected
// body (or in the world when there is none). With autoConfigureConnectedAnchor on, the connected
// anchor follows the anchor: it is recomputed from the current poses whenever the body, the
// anchor or the flag changes, and before the first step.
//
// Rest pose: the constraint's frames are built from the bodies' poses at the step that builds
// it. Every setting Bullet cannot change in place (connected body, anchor, axis, connected
// anchor, the automatic flag, enable collision; for the configurable joint also the secondary
// axis, world-space axes and swap bodies) rebuilds it at the next step, and so does a body coming
// back into the world: a joint bent at that moment takes the bent pose as its new rest, and drive
// targets count from there. Motions, limits, drives, targets and break limits apply in place and
// keep the rest pose.
#include "engine/math/Types.h"
#include "engine/physics/Joint.h"

class btTransform;
class btQuaternion;

namespace engine {

class AnchoredJoint : public Joint {
 public:
  // In this object's local space.
  Vector3 anchor() const { return _anchor; }
  void SetAnchor(const Vector3& anchor);
  Vector3 axis() const { return _axis; }
  void SetAxis(const Vector3& axis);
  // In the connected body's local space, or world space without a connected body.
  Vector3 connectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(const Vector3& anchor);
  bool autoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool on);

  Vector3 worldAnchor() const;
  Vector3 worldConnectedAnchor() const;

  // Recomputes the automatic connected anchor before the first constraint is built, so callers
  // may connect before or after setting up.
  void PrePhysicsStep(float dt) override;

  template <class L>
  static void DeclareFields(L& f) {
    Joint::DeclareFields(f);
    f.Property("anchor", &AnchoredJoint::anchor, &AnchoredJoint::SetAnchor);
    f.Property("axis", &AnchoredJoint::axis, &AnchoredJoint::SetAxis);
    f.Property("autoConfigureConnectedAnchor", &AnchoredJoint::autoConfigureConnectedAnchor,
               &AnchoredJoint::SetAutoConfigureConnectedAnchor);
    f.Property("connectedAnchor", &AnchoredJoint::connectedAnchor, &AnchoredJoint::SetConnectedAnchor);
  }

 protected:
  // Recomputes the connected anchor when automatic.
  void RefreshConnectedAnchor();
  void OnConnectedBodyChanged() override { RefreshConnectedAnchor(); }
  Vector3 TorquePivot() const override { return worldAnchor(); }

  // The joint frames in the Bullet bodies' own (centre-of-mass) frames, from the current poses:
  // `frameA` at the anchor with the joint basis (X = axis, Y = secondary, Z = X × Y),
  // `frameB` at the connected anchor with the same world orientation, so the current relative
  // rotation is the rest rotation. `secondary` is in the same space as the axis.
  // The joint basis as a rotation of the object's space: X along `axis`, Y as close to
  // `secondary` as possible (other axes stand in when either is zero or they are parallel).
  static btQuaternion JointBasis(const Vector3& axis, const Vector3& secondary);
  void BuildFrames(const btRigidBody& a, const btRigidBody& b, const Vector3& secondary, bool axesInWorld,
                   btTransform& frameA, btTransform& frameB) const;

 private:
  Vector3 _anchor{0};
  Vector3 _axis{1, 0, 0};
  Vector3 _connectedAnchor{0};
  bool _autoConfigureConnectedAnchor = true;
  bool _builtOnce = false;
};

}  // namespace engine
