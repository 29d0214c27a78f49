#pragma once
// The older rig's controller contract: the player object (OldPlayer) forwards each input to the
// current controller, which acts on the capabilities of the entity it was initialised with. A
// controller owns the camera it enables while current. Both controllers share the paced firing
// sequence: a first shot at once, then one every 60 / firerate seconds until stopped.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "game/player/detection/PlayerDetector.h"

namespace bonebox {
class IInteractable;
class IVehicle;
class IDriver;
class IAimable;
class IShooter;
class IShootable;
class IHitter;
class IHittable;
class IMoveable;
class IRotateable;
class IJumpable;
class ICroucheable;
class ILifteable;
class ILookable;
}  // namespace bonebox

namespace bonebox::legacy {

class PlayerController : public engine::Component {
 public:
  engine::Event<IAimable*, bool> Aimed;
  engine::Event<IShooter*, IShootable*> Shoted;
  engine::Event<IHitter*, IHittable*> Hitted;

  engine::Camera* Camera() const { return _camera.Get(); }
  const engine::RaycastHit& AimRaycast() const { return _aimRaycast; }

  virtual void Init(IInteractable* initData) = 0;
  virtual void Dispose() = 0;
  virtual void Grab() = 0;
  virtual void Hit() = 0;
  virtual void Shot(bool shoting) = 0;
  // Both views move, turn, jump, crouch, lift and look the same way: straight to the bound
  // entity's capability, nothing when it has none. Turning faces a point 10 m along the direction
  // from the camera.
  // Into `driveable` as the bound driver (standing still first), true once seated (a knocked-down
  // or dead character is not); out again through the bound vehicle, which gives back its driver,
  // or none.
  bool Drive(IVehicle* driveable);
  IDriver* StopDrive();
  void Move(const engine::Vector3& direction, bool local);
  void Rotate(const engine::Vector3& direction);
  void Jump();
  void Crouch(bool crouch);
  void Lift(float lift);
  void LookAt(const engine::Vector3& point);
  virtual void Aim(bool aim) = 0;
  virtual void Throw() = 0;

  // Starts the paced firing unless it runs already; the first shot is taken at once.
  void StartShooting(float firerate);
  // Stops the paced firing, then the bound shooter.
  void StopShooting();
  bool IsShootingSequenceRunning() const { return IsSequenceRunning(_shooting); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_camera", &PlayerController::_camera);
    f.Field("_aimingLayerMask", &PlayerController::_aimingLayerMask);
    f.Field("_objectsDetector", &PlayerController::_objectsDetector);
    f.Field("_cameraRotationSmooth", &PlayerController::_cameraRotationSmooth);
  }

  static constexpr float kAimDistance = 15;

 protected:
  // One shot of the paced firing.
  virtual void FiringShot() = 0;
  virtual IShooter* BindedShooter() const = 0;
  // The camera's ray of kAimDistance against the aiming layers, triggers ignored; the aim point
  // is what it hit, or the point that far ahead of the camera.
  bool CastAimRay(engine::RaycastHit& hit, engine::Vector3& aimPoint) const;
  // Forgets the paced firing without stopping the shooter.
  void ForgetShooting();
  // Binds and forgets the movement and driving capabilities above.
  void TakeMovement(IInteractable& entity);
  void ForgetMovement();
  IMoveable* BindedMoveable() const { return _bindedMoveable.Get(); }

  engine::Handle<engine::Camera> _camera;
  int _aimingLayerMask = engine::Physics::kDefaultRaycastLayers;
  engine::Handle<PlayerDetector> _objectsDetector;
  float _cameraRotationSmooth = 2;
  engine::RaycastHit _aimRaycast;
  engine::SequenceHandle _shooting;

 private:
  engine::Handle<IMoveable> _bindedMoveable;
  engine::Handle<IRotateable> _bindedRotateble;
  engine::Handle<IJumpable> _bindedJumpable;
  engine::Handle<ICroucheable> _bindedCroucheable;
  engine::Handle<ILifteable> _bindedLifteable;
  engine::Handle<ILookable> _bindedLookable;
  engine::Handle<IDriver> _bindedDriver;
  engine::Handle<IVehicle> _bindedDriveable;
};

// The normalised direction from `from` to `to`; the zero vector when they (nearly) coincide.
engine::Vector3 DirectionTowards(const engine::Vector3& from, const engine::Vector3& to);

}  // namespace bonebox::legacy
