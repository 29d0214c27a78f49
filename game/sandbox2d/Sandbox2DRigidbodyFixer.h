#pragma once
// Holds one body on the flat sandbox's plane: before every physics step its depth is put back
// to the plane and its speed across the plane dropped; its x and y motion is left alone.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox {

class Sandbox2DRigidbodyFixer : public engine::Component {
 public:
  void Init(engine::Rigidbody* rigidbody) { _rigidbody = rigidbody; }
  engine::Rigidbody* Body() const { return _rigidbody.Get(); }

  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_rigidbody", &Sandbox2DRigidbodyFixer::_rigidbody);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
};

}  // namespace bonebox
