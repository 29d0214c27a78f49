/*
 * Mouse input changes yaw, pitch and the wanted distance; Place turns them into a rotation, a
 * pivot and an eased distance, then writes the transform. Input is read every rendered frame,
 * while updateMode picks the callback that places the camera. Start seeds the angles, pivot and up
 * direction that Place carries from call to call.
 */
#include "game/player/camera/PhysicalPlayerCamera.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

namespace {

constexpr engine::Vector3 kUp{0, 1, 0};
constexpr engine::Vector3 kRight{1, 0, 0};

}  // namespace

void PhysicalPlayerCamera::Start() {
  const engine::Vector3 angles = engine::QuaternionToEuler(transform().rotation());
  x = angles.y;
  y = angles.x;
  distanceTarget = distance;
  smoothPosition = transform().position();
  engine::Transform* space = rotationSpace.Get();
  lastUp = space ? space->up() : kUp;
  _cameraMode = ObserveMode::TPP;
}

void PhysicalPlayerCamera::SetCameraMode(ObserveMode mode) {
  // This flag selects the parameters Active() returns; both fields are set before the listeners
  // hear of the change.
  _fppMode = mode == ObserveMode::FPP;
  _cameraMode = mode;
  CameraModeChanged.Raise(mode);
}

void PhysicalPlayerCamera::SwitchCameraMode() {
  SetCameraMode(_cameraMode == ObserveMode::TPP ? ObserveMode::FPP : ObserveMode::TPP);
}

void PhysicalPlayerCamera::SetAngles(const engine::Quaternion& rotation) {
  const engine::Vector3 angles = engine::QuaternionToEuler(rotation);
  auto wrap = [](float degrees) { return degrees < 0 ? degrees + 360 : degrees; };
  x = wrap(angles.y);
  y = wrap(angles.x);
}

void PhysicalPlayerCamera::SetAngles(float yaw, float pitch) {
  x = yaw;
  y = pitch;
}

void PhysicalPlayerCamera::ReadInput() {
  _input = engine::Vector2(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"));
  const bool turning = rotateAlways || (rotateOnLeftButton && engine::Input::GetMouseButton(0)) ||
                       (rotateOnRightButton && engine::Input::GetMouseButton(1)) ||
                       (rotateOnMiddleButton && engine::Input::GetMouseButton(2));
  if (turning) {
    x += _input.x * rotationSensitivity;
    float pitch = y - _input.y * rotationSensitivity;
    if (pitch < -360) pitch += 360;
    if (pitch > 360) pitch -= 360;
    y = std::clamp(pitch, yMinLimit, yMaxLimit);
  }
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  // Only the wheel's sign counts, so a frame moves the wanted distance by at most one
  // zoomSensitivity; the clamp also brings it into range after a mode switch.
  const float step = wheel > 0 ? -zoomSensitivity : wheel < 0 ? zoomSensitivity : 0;
  const CameraParameters& active = Active();
  distanceTarget = std::clamp(distanceTarget + step, active.MinDistance, active.MaxDistance);
}

void PhysicalPlayerCamera::Update() {
  ReadInput();
  if (updateMode == UpdateMode::PerFrame) UpdateTransform();
}

void PhysicalPlayerCamera::FixedUpdate() {
  fixedFrame = true;
  // Steps add up until LateUpdate: two of 0.02 s give AfterPhysicsStep a single placement of 0.04
  // s.
  fixedDeltaTime += engine::Time::fixedDeltaTime();
  if (updateMode == UpdateMode::PerPhysicsStep) Place(engine::Time::fixedDeltaTime());
}

void PhysicalPlayerCamera::LateUpdate() {
  if (updateMode == UpdateMode::AfterFrame) UpdateTransform();
  if (updateMode == UpdateMode::AfterPhysicsStep && fixedFrame) Place(fixedDeltaTime);
  if (updateMode != UpdateMode::PerPhysicsStep || fixedFrame) {
    fixedFrame = false;
    fixedDeltaTime = 0;
  }
}

void PhysicalPlayerCamera::UpdateTransform() { Place(engine::Time::deltaTime()); }

void PhysicalPlayerCamera::Place(float dt) {
  rotation = glm::angleAxis(glm::radians(x), kUp) * glm::angleAxis(glm::radians(y), kRight);
  if (engine::Transform* space = rotationSpace.Get()) {
    const engine::Vector3 up = space->up();
    // r gathers the tilts of the space's up direction; lastUp moves on after each one, so none is
    // counted twice.
    r = engine::math::FromToRotation(lastUp, up) * r;
    rotation = r * rotation;
    lastUp = up;
  }
  distance += (distanceTarget - distance) * zoomSpeed * dt;

  const CameraParameters& active = Active();
  if (engine::Transform* target = active.Target.Get()) {
    const engine::Vector3 t = target->position();
    // At followSpeed 10, a 0.02 s step covers 0.2 of the gap; from 0.1 s the clamp lands on the
    // target instead of passing it.
    smoothPosition = smoothFollow ? smoothPosition + (t - smoothPosition) * std::clamp(followSpeed * dt, 0.0f, 1.0f) : t;
  }
  const engine::Vector3 p = smoothPosition + rotation * active.Offcet;
  const engine::Vector3 back = rotation * engine::Vector3(0, 0, -1);

  if (blockingLayers != kAllLayers) {
    engine::RaycastHit hit;
    // The sphere's centre stops one radius short, so its far edge reaches distanceTarget: the
    // wanted distance is tested, not the current one.
    const float length = blockingOriginOffset + distanceTarget - blockingRadius;
    if (engine::Physics::SphereCast(p - back * blockingOriginOffset, blockingRadius, back, hit, length, blockingLayers)) {
      // With radius 1, blockedOffset 0.5 and no origin offset, a hit after 5 units gives 5.5, half
      // a radius short of the sphere's leading edge at 6.
      const float clear = hit.distance + blockingRadius * (1 - blockedOffset) - blockingOriginOffset;
      blockedDistance = engine::math::SmoothDamp(blockedDistance, clear, blockedDistanceV, blockingSmoothTime,
                                           std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    } else {
      // Reset at once, yet the view does not jump: the min below can only shorten distance, which
      // then grows back at zoomSpeed.
      blockedDistance = distanceTarget;
    }
    distance = std::min(distance, blockedDistance);
  }

  position = p + back * distance;
  transform().SetPositionAndRotation(position, rotation);
}

ENGINE_REGISTER_COMPONENT(PhysicalPlayerCamera, "bonebox.PhysicalPlayerCamera")

}  // namespace bonebox
