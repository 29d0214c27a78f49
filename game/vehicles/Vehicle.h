/*
 * Combines the driver's seat, movement, camera setups and targeting in one object. Its parts come
 * from the declared fields or from the setters and have to be in place before Init, which copies
 * the camera values and subscribes to the parts' events. From then on the event callbacks and the
 * public methods act on shared state, chiefly the current driver and the last steering value.
 * Parts are held as handles that may be empty, so the methods test them before use.
 */
#pragma once
// The interactive that makes a car a vehicle ("VEHICLE"). It seats and unseats one driver, turns
// the two-axis move input (x steer, y forward/back) into the steer, throttle, brake and
// handbrake of the car's physics, throws the driver out on a hard crash and kills the driver
// when the car is destroyed. Seating goes through PutDriver only: it seats the character itself,
// so every driver in the car is known to it.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/RandomDriving.h"
#include "engine/vehicle/VehicleController.h"
#include "game/characters/DriverSeat.h"
#include "game/entities/interactive/CollisionRelays.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/vehicles/parts/DamageableCore.h"
#include "game/vehicles/parts/DamageableGlass.h"

namespace engine {
class GameObject;
}

namespace bonebox {

class Vehicle : public PlainInteractive,
                public IVehicle,
                public IMoveable,
                public IObserveable,
                public ITarget,
                public IDriverSeat {
 public:
  // Below this speed (m/s) the car counts as standing: pulling back reverses instead of braking.
  static constexpr float kRestSpeed = 0.1f;

  ~Vehicle() override;

  std::string_view Name() const override { return "VEHICLE"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override { OutDriver(_curentDriver); }

  // ---- IVehicle
  IDriver* CurentDriver() const override { return _curentDriver; }
  void PutDriver(IDriver* driver) override;
  void OutDriver(IDriver* driver) override;
  void SetRandomInputEnabled(bool enabled) override;
  void KnockOutDriver();

  // ---- IMoveable
  void Move(const engine::Vector2& input) override;
  // Ignored: the car responds to the two-axis overload alone.
  void Move(const engine::Vector3&, bool) override {}
  void StopMoving() override;

  // ---- IObserveable
  const ObserveSetup& FPPSetup() const override { return _fppSetup; }
  const ObserveSetup& TPPSetup() const override { return _tppSetup; }

  // ---- ITarget
  engine::Transform* TargetAimRoot() const override { return _targetAimRoot.Get(); }
  engine::Transform* TargetRoot() const override { return _targetRoot.Get(); }
  bool Detectable() const override { return _detectable; }
  const std::vector<TargetTag>& TargetTags() const override { return _targetTags; }
  void SetTargetTags(std::vector<TargetTag> tags) override { _targetTags = std::move(tags); }

  // ---- the seat
  const bonebox::DriverData& GetDriverData() const override { return _driverData; }
  engine::Vector3 DriverOutPosition() const;

  engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  engine::VehicleController* Controller() const { return _controller.Get(); }
  DamageableCore* GetDamageableCore() const { return _damageableCore.Get(); }
  DamageableGlass* GetForwardGlass() const { return _forwardGlass.Get(); }
  float KnockOutForce() const { return _knockOutForce; }
  float OldSteerInput() const { return _oldSteerInput; }

  // For vehicles assembled in code.
  void SetParts(engine::VehicleController* controller, engine::Rigidbody* body, DamageableCore* core, DamageableGlass* glass) {
    // The controller, body and glass are looked up at each use, but the core's event is subscribed
    // in Init, so a new core is not heard until Init runs again.
    _controller = controller;
    _rigidbody = body;
    _damageableCore = core;
    _forwardGlass = glass;
  }
  void SetCollisionObserver(CollisionObserver* observer) { _collisionObserver = observer; }
  void SetRandomDriving(engine::RandomDriving* driving) { _randomDriving = driving; }
  void SetDriverOutPosition(engine::Transform* exit) { _driverOutPosition = exit; }
  void SetDriverData(const bonebox::DriverData& data) { _driverData = data; }
  // The first value is a rate per second, multiplied by the frame time in Move. The second is
  // compared with the length of a collision's impulse, so a larger one takes a harder hit.
  void SetTuning(float wheelsRotateSmooth, float knockOutForce) {
    _wheelsRotateSmooth = wheelsRotateSmooth;
    _knockOutForce = knockOutForce;
  }
  // Takes ownership. A reactor added after Init stays idle until Init runs again, because that is
  // where it receives the vehicle.
  void AddReactor(std::unique_ptr<IReactor<IVehicle>> reactor) { _reactors.push_back(std::move(reactor)); }

  // The strings are declared apart from the member names and differ from them in places, so
  // renaming a member must leave its string alone.
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("VehicleController", &Vehicle::_controller);
    f.Field("RandomDriving", &Vehicle::_randomDriving);
    f.Field("Rigidbody", &Vehicle::_rigidbody);
    f.Field("_collisionObserver", &Vehicle::_collisionObserver);
    f.Field("_destroyWithSelfObjects", &Vehicle::_destroyWithSelfObjects);
    f.Field("_damageableCore", &Vehicle::_damageableCore);
    f.Field("_driverOutPosition", &Vehicle::_driverOutPosition);
    f.Field("DriverData", &Vehicle::_driverData);
    f.Field("ForwardGlass", &Vehicle::_forwardGlass);
    f.Field("WheelsRotateSmooth", &Vehicle::_wheelsRotateSmooth);
    f.Field("KnockOutForce", &Vehicle::_knockOutForce);
    f.Field("CameraRoot", &Vehicle::_cameraRoot);
    f.Field("FPPOffset", &Vehicle::_fppOffset);
    f.Field("TPPOffset", &Vehicle::_tppOffset);
    f.Field("Reactors", &Vehicle::_reactors);
    f.Field("TargetAimRoot", &Vehicle::_targetAimRoot);
    f.Field("TargetRoot", &Vehicle::_targetRoot);
    f.Field("Detectable", &Vehicle::_detectable);
    f.Field("TargetTags", &Vehicle::_targetTags);
  }

 private:
  void OnContact(const engine::Collision& collision);
  void OnCoreDestroyed();
  void Unsubscribe();
  void ZeroInputs();

  engine::Handle<engine::VehicleController> _controller;
  engine::Handle<engine::RandomDriving> _randomDriving;
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<CollisionObserver> _collisionObserver;
  // Destroyed in Dispose, apart from prototypes; the list is then emptied, so a second Dispose
  // finds nothing here.
  std::vector<engine::Handle<engine::GameObject>> _destroyWithSelfObjects;
  engine::Handle<DamageableCore> _damageableCore;
  engine::Handle<engine::Transform> _driverOutPosition;
  bonebox::DriverData _driverData;
  engine::Handle<DamageableGlass> _forwardGlass;
  // At 0 the steering never leaves its starting value, so the car needs a positive rate to turn.
  float _wheelsRotateSmooth = 0;
  float _knockOutForce = 0;
  // The camera presets, built at Init from the template's root and offsets.
  engine::Handle<engine::Transform> _cameraRoot;
  engine::Vector3 _fppOffset{0};
  engine::Vector3 _tppOffset{0, 0, -7};
  ObserveSetup _fppSetup;
  ObserveSetup _tppSetup;
  // Owned here. Members are destroyed before base classes, so a reactor's destructor can still
  // unsubscribe from the IVehicle events.
  std::vector<std::unique_ptr<IReactor<IVehicle>>> _reactors;
  engine::Handle<engine::Transform> _targetAimRoot;
  engine::Handle<engine::Transform> _targetRoot;
  bool _detectable = true;
  std::vector<TargetTag> _targetTags;

  // Not owned; null means the seat is empty. Set by PutDriver and cleared by OutDriver.
  IDriver* _curentDriver = nullptr;
  // The smoothed steer of the last Move, between -1 and 1, from which the next one blends.
  float _oldSteerInput = 0;
  engine::SubscriptionToken _contactToken;
  engine::SubscriptionToken _destroyedToken;
  // The sources of the two tokens above. They may differ from the configured parts, and
  // Unsubscribe skips one whose handle has gone empty.
  engine::Handle<CollisionObserver> _subscribedObserver;
  engine::Handle<DamageableCore> _subscribedCore;
};

}  // namespace bonebox
