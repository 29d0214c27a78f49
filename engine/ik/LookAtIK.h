#pragma once
// Turns a spine and head toward a point: the spine bones share `bodyWeight` of the turn
// (root first), then the head turns `headWeight` of the way that is left; `weight` fades the
// whole solve against the animated pose. The look point is the target's position when there is
// a target, else the point set with `SetLookPosition`; a point more than `maxAngle` from the
// animated look direction is turned toward only that far.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ik/IKComponent.h"
#include "engine/ik/PoseBlend.h"

namespace engine {

class LookAtIK : public IKComponent {
 public:
  Handle<Transform> target;
  float weight = 1;
  float bodyWeight = 0.3f;
  float headWeight = 1;
  float maxAngle = 90;  // degrees
  std::vector<Handle<Transform>> spine;  // root first
  Handle<Transform> head;
  Vector3 headAxis{0, 0, 1};  // the head's looking axis, in its own space

  // The point looked at (the target's position as of the last solve when there is one).
  const Vector3& lookPosition() const { return _lookPosition; }
  void SetLookPosition(const Vector3& position) { _lookPosition = position; }

  void Solve() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("target", &LookAtIK::target);
    f.Field("weight", &LookAtIK::weight);
    f.Field("bodyWeight", &LookAtIK::bodyWeight);
    f.Field("headWeight", &LookAtIK::headWeight);
    f.Field("maxAngle", &LookAtIK::maxAngle);
    f.Field("spine", &LookAtIK::spine);
    f.Field("head", &LookAtIK::head);
    f.Field("headAxis", &LookAtIK::headAxis);
    f.Field("lookPosition", &LookAtIK::_lookPosition);
  }

 private:
  // Turns `bone` up to `degrees` toward pointing the head at the look point; returns the turn.
  float TurnToward(Transform& bone, const Transform& headBone, float degrees) const;

  Vector3 _lookPosition{0};
  ik::PoseBlend _animated;
};

}  // namespace engine
