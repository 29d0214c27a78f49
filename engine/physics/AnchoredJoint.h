#pragma once
// A joint with an anchor and an axis on its own body and a connected anchor on the connected
// body (or in the world when there is none). With autoConfigureConnectedAnchor on, the connected
// anchor follows the anchor: it is recomputed from the current poses whenever the body, the
// anchor or the flag changes, and before the first step.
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
