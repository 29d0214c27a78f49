#pragma once
// Zoom of the main camera's orthographic size by the mouse wheel and by a two-finger pinch.
// A wheel step adds scroll.y × `speed`; a pinch step subtracts the change in the fingers'
// distance × `speed`, so spreading the fingers zooms in. The first step after two fingers touch
// changes nothing, and lifting either finger starts over. The size stays within [1, 15].
//
// Its input actions are made once when the component starts and live as long as it does.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputAction.h"

namespace bonebox {

class PinchScrollDetection : public engine::Component {
 public:
  static constexpr float kSmallestSize = 1;
  static constexpr float kLargestSize = 15;

  // Adds `increment` to the main camera's orthographic size, within [1, 15].
  void CameraZoom(float increment);
  // One movement of the second finger while two are down (public for the tests).
  void PinchStep(const engine::Vector2& first, const engine::Vector2& second);
  int TouchCount() const { return touchCount; }

  void Start() override;
  void OnDestroy() override;

  float speed = 0.01f;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("speed", &PinchScrollDetection::speed);
  }

 private:
  engine::InputAction& MakeAction(const char* name, engine::InputActionType type, const char* path);
  void FingerDown() { ++touchCount; }
  void FingerUp();

  float prevMagnitude = 0;
  int touchCount = 0;
  std::vector<std::unique_ptr<engine::InputAction>> _actions;
};

}  // namespace bonebox
