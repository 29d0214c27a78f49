#pragma once
// Keeps its object where a rigid body is, once per frame: an animated skeleton that rides along
// with the physical body it drives.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class PinAnimatorToBody : public engine::Component {
 public:
  void Update() override {
    if (const engine::Rigidbody* body = _rigidbody.Get()) transform().SetPosition(body->position());
  }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &PinAnimatorToBody::_rigidbody);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
};

}  // namespace bonebox
