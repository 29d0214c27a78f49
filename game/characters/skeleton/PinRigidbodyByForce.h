#pragma once
// Pulls a body onto a target transform every physics step while pinned: its velocity is set to
// close the distance at `followPositionStrength` per second (within 5 mm it is put on the target
// and stops), and a torque turns it toward the target's rotation, at most 2 degrees' worth of
// turn a step, damped by its own spin. With `pinInLocalSpace` the target's local pose is taken
// under the body's parent instead of its world pose.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class PinRigidbodyByForce : public engine::Component {
 public:
  static constexpr float kSnapDistance = 0.005f;

  // For pins assembled in code.
  void SetUp(engine::Rigidbody* pinned, engine::Transform* target) {
    body = pinned;
    moveTo = target;
  }
  bool Pinning() const { return pin; }
  void StartPining() { pin = true; }
  void StopPinning() { pin = false; }

  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("body", &PinRigidbodyByForce::body);
    f.Field("moveTo", &PinRigidbodyByForce::moveTo);
    f.Field("pin", &PinRigidbodyByForce::pin);
    f.Field("followPositionStrength", &PinRigidbodyByForce::followPositionStrength);
    f.Field("followRotationStrength", &PinRigidbodyByForce::followRotationStrength);
    f.Field("pinInLocalSpace", &PinRigidbodyByForce::pinInLocalSpace);
  }

 private:
  engine::Handle<engine::Rigidbody> body;
  engine::Handle<engine::Transform> moveTo;
  bool pin = false;
  float followPositionStrength = 10;
  float followRotationStrength = 1;
  bool pinInLocalSpace = false;
};

}  // namespace bonebox
