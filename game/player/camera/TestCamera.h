#pragma once
// Copies, after each frame, one transform's world position and another's world rotation onto its
// own object: a marker that rides along with one thing while facing like another.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

class TestCamera final : public engine::Component {
 public:
  void LateUpdate() override;
  void SetTargets(engine::Transform* position, engine::Transform* rotation) {
    _targetPosition = position;
    _targetRotation = rotation;
  }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_targetPosition", &TestCamera::_targetPosition);
    f.Field("_targetRotation", &TestCamera::_targetRotation);
  }

 private:
  engine::Handle<engine::Transform> _targetPosition;
  engine::Handle<engine::Transform> _targetRotation;
};

}  // namespace bonebox
