#pragma once
// Two cameras of the mouse-and-keyboard prototype character. CharacterCamera sits on a target
// point after every frame and looks along the character's body turned by the mouse look;
// CharacterCameraFollow eases after a target point, its lag set by `_smooth` (in frames).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class CharacterCamera : public engine::Component {
 public:
  const engine::Vector2& PlayerInput() const { return _playerInput; }

  void Update() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_body", &CharacterCamera::_body);
    f.Field("_targetPosition", &CharacterCamera::_targetPosition);
    f.Field("sensitivity", &CharacterCamera::sensitivity);
  }

 private:
  engine::Handle<engine::Transform> _body;
  engine::Handle<engine::Transform> _targetPosition;
  float sensitivity = 2;
  engine::Vector2 _playerInput{0};  // yaw, pitch
};

class CharacterCameraFollow : public engine::Component {
 public:
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_targetPosition", &CharacterCameraFollow::_targetPosition);
    f.Field("_smooth", &CharacterCameraFollow::_smooth);
  }

 private:
  engine::Handle<engine::Transform> _targetPosition;
  float _smooth = 5;
};

}  // namespace bonebox
