#pragma once
// A self-contained orbit camera: it circles the active parameters' target (first- or third-person
// framing) at a distance the mouse wheel changes, turns with the mouse, follows the up direction
// of a rotation space and, when geometry sits between the target and the camera, pulls in
// towards the target and eases back out once the view is clear. The player's real camera is the
// PlayerCamera rig; this one stands on its own on scene templates.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "game/entities/interactive/ObserveSetup.h"

namespace bonebox {

// When a camera component does its work: once per rendered frame, once per physics step, after
// each rendered frame, or after each rendered frame that followed physics steps.
enum class UpdateMode : int { PerFrame = 0, PerPhysicsStep = 1, AfterFrame = 2, AfterPhysicsStep = 3 };

enum class CameraModeTest : int { FPP = 0, TPP = 1, TPPStrafe = 2 };

class PhysicalPlayerCamera final : public engine::Component {
 public:
  // The all-layers mask: with it the view is never tested for blocking.
  static constexpr int kAllLayers = -1;

  struct CameraParameters {
    engine::Handle<engine::Transform> Target;
    bonebox::CameraModeTest CameraMode = bonebox::CameraModeTest::TPP;
    engine::Vector3 Offcet{0};
    float MinDistance = 4;
    float MaxDistance = 10;

    template <class L>
    static void DeclareFields(L& f) {
      f.Field("Target", &CameraParameters::Target);
      f.Field("CameraMode", &CameraParameters::CameraMode);
      f.Field("Offcet", &CameraParameters::Offcet);
      f.Field("MinDistance", &CameraParameters::MinDistance);
      f.Field("MaxDistance", &CameraParameters::MaxDistance);
    }
  };

  engine::Event<ObserveMode> CameraModeChanged;

  // One placement with this frame's time.
  void UpdateTransform();
  void SetCameraMode(ObserveMode mode);
  void SwitchCameraMode();
  // Yaw and pitch from the rotation's Euler angles, in degrees from 0 to 360.
  void SetAngles(const engine::Quaternion& rotation);
  void SetAngles(float yaw, float pitch);
  engine::Transform* CameraRoot() { return &transform(); }

  ObserveMode CameraMode() const { return _cameraMode; }
  bool FppMode() const { return _fppMode; }
  float Distance() const { return distance; }
  float DistanceTarget() const { return distanceTarget; }
  float Yaw() const { return x; }
  float Pitch() const { return y; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("FppMode", &PhysicalPlayerCamera::_fppMode);
    f.Field("_fppParameters", &PhysicalPlayerCamera::_fppParameters);
    f.Field("_tppParameters", &PhysicalPlayerCamera::_tppParameters);
    f.Field("rotationSpace", &PhysicalPlayerCamera::rotationSpace);
    f.Field("updateMode", &PhysicalPlayerCamera::updateMode);
    f.Field("smoothFollow", &PhysicalPlayerCamera::smoothFollow);
    f.Field("followSpeed", &PhysicalPlayerCamera::followSpeed);
    f.Field("rotationSensitivity", &PhysicalPlayerCamera::rotationSensitivity);
    f.Field("yMinLimit", &PhysicalPlayerCamera::yMinLimit);
    f.Field("yMaxLimit", &PhysicalPlayerCamera::yMaxLimit);
    f.Field("rotateAlways", &PhysicalPlayerCamera::rotateAlways);
    f.Field("rotateOnLeftButton", &PhysicalPlayerCamera::rotateOnLeftButton);
    f.Field("rotateOnRightButton", &PhysicalPlayerCamera::rotateOnRightButton);
    f.Field("rotateOnMiddleButton", &PhysicalPlayerCamera::rotateOnMiddleButton);
    f.Field("distance", &PhysicalPlayerCamera::distance);
    f.Field("zoomSpeed", &PhysicalPlayerCamera::zoomSpeed);
    f.Field("zoomSensitivity", &PhysicalPlayerCamera::zoomSensitivity);
    f.Field("blockingLayers", &PhysicalPlayerCamera::blockingLayers);
    f.Field("blockingRadius", &PhysicalPlayerCamera::blockingRadius);
    f.Field("blockingSmoothTime", &PhysicalPlayerCamera::blockingSmoothTime);
    f.Field("blockingOriginOffset", &PhysicalPlayerCamera::blockingOriginOffset);
    f.Field("blockedOffset", &PhysicalPlayerCamera::blockedOffset);
  }

  // For cameras assembled in code.
  void SetParameters(bool fpp, const CameraParameters& parameters) { (fpp ? _fppParameters : _tppParameters) = parameters; }
  void SetBlocking(int layers) { blockingLayers = layers; }
  void SetUpdateMode(bonebox::UpdateMode mode) { updateMode = mode; }

 private:
  const CameraParameters& Active() const { return _fppMode ? _fppParameters : _tppParameters; }
  void ReadInput();
  void Place(float dt);

  bool _fppMode = false;
  CameraParameters _fppParameters;
  CameraParameters _tppParameters;
  engine::Handle<engine::Transform> rotationSpace;
  bonebox::UpdateMode updateMode = bonebox::UpdateMode::AfterFrame;
  bool smoothFollow = false;
  float followSpeed = 10;
  float rotationSensitivity = 3.5f;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  bool rotateAlways = true;
  bool rotateOnLeftButton = false;
  bool rotateOnRightButton = false;
  bool rotateOnMiddleButton = false;
  float distance = 10;
  float zoomSpeed = 10;
  float zoomSensitivity = 1;
  int blockingLayers = 0;
  float blockingRadius = 1;
  float blockingSmoothTime = 0.1f;
  float blockingOriginOffset = 0;
  float blockedOffset = 0.5f;

  float x = 0;
  float y = 0;
  float distanceTarget = 10;
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
  engine::Vector3 smoothPosition{0};
  bool fixedFrame = false;
  float fixedDeltaTime = 0;
  engine::Quaternion r{1, 0, 0, 0};
  engine::Vector3 lastUp{0, 1, 0};
  float blockedDistance = 10;
  float blockedDistanceV = 0;
  ObserveMode _cameraMode = ObserveMode::TPP;
  engine::Vector2 _input{0};
};

}  // namespace bonebox
