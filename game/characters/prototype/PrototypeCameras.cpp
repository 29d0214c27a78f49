/*
 * Moves two kinds of camera in LateUpdate, so they read their targets after the frame's updates
 * have moved them. CharacterCamera gathers mouse input in Update and applies it later in the same
 * frame; CharacterCameraFollow only trails a point.
 */
#include "game/characters/prototype/PrototypeCameras.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "game/characters/prototype/MouseLook.h"

namespace bonebox {

void CharacterCamera::Update() {
  _playerInput = AdvanceMouseLook(_playerInput, engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"), sensitivity);
}

void CharacterCamera::LateUpdate() {
  const engine::Transform* target = _targetPosition.Get();
  const engine::Transform* body = _body.Get();
  if (target) transform().SetPosition(target->position());
  // The body's rotation comes first in the product, so pitch and yaw are taken relative to the
  // body and the view turns with it.
  if (body)
    transform().SetRotation(body->rotation() * engine::EulerToQuaternion(engine::Vector3(_playerInput.y, _playerInput.x, 0)));
}

void CharacterCameraFollow::LateUpdate() {
  const engine::Transform* target = _targetPosition.Get();
  if (!target) return;
  // A fresh velocity each frame: the lag depends only on the distance and the frame time.
  engine::Vector3 velocity(0);
  // The smoothing time is `_smooth` frames long: 5 at 0.02 seconds a frame gives 0.1 seconds. The
  // huge maximum speed leaves the motion uncapped.
  transform().SetPosition(engine::math::SmoothDamp(transform().position(), target->position(), velocity,
                                                   engine::Time::deltaTime() * _smooth, std::numeric_limits<float>::max(),
                                                   engine::Time::deltaTime()));
}

ENGINE_REGISTER_COMPONENT(CharacterCamera, "bonebox.CharacterCamera")
ENGINE_REGISTER_COMPONENT(CharacterCameraFollow, "bonebox.CharacterCameraFollow")

}  // namespace bonebox
