#pragma once
// Moves its object on the ground plane from a "Move" input action (WASD, arrows, a gamepad's
// left stick), so the engine demo shows input reaching the scene.
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/InputAction.h"

namespace bonebox::app {

class DemoMover : public engine::Component {
 public:
  float speed = 3;
  float limit = 8;  // stays on the demo's ground

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("speed", &DemoMover::speed).Field("limit", &DemoMover::limit);
  }

 private:
  std::unique_ptr<engine::InputAction> _move;
};

}  // namespace bonebox::app
