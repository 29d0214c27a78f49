#pragma once
// The interactive that makes an entity a flyable helicopter ("HELICOPTER"). It seats and unseats
// the driver, writes the stick and the lift buttons into the flight model's keyboard input (so
// the stick acts only as far as the engine has spun up, and a lost tail rotor takes away all
// sideways tilt and yaw), keeps the engine sound's pitch with the sticky throttle, runs the
// vehicle reactors of its template, and stops the flight model for good when the main rotor is
// torn off, so the helicopter falls as a plain body. It applies no forces of its own.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/DriverSeat.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/vehicles/helicopter/HeliController.h"
#include "game/vehicles/helicopter/HeliInputs.h"
#include "game/vehicles/helicopter/HeliRotors.h"

namespace bonebox {

class Helicopter : public PlainInteractive, public IHelicopter, public IFixedUpdateable, public IDriverSeat {
 public:
  ~Helicopter() override;

  std::string_view Name() const override { return "HELICOPTER"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override { OutDriver(_curentDriver); }

  // ---- IVehicle
  IDriver* CurentDriver() const override { return _curentDriver; }
  void PutDriver(IDriver* driver) override;
  void OutDriver(IDriver* driver) override;
  // A helicopter has no automatic driver.
  void SetRandomInputEnabled(bool) override {}

  // ---- IMoveable
  void Move(const engine::Vector2& input) override;
  // `local` is not used.
  void Move(const engine::Vector3& direction, bool local) override;
  // The flight inputs keep what they last received.
  void StopMoving() override {}

  // ---- ILifteable
  void Lift(float liftValue) override;

  // ---- IFixedUpdateable
  void FixedTick() override { SetEngineForce(StickyThrottle()); }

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

  engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  Skyvex::HeliMainRotor* MainRotorController() const { return _mainRotor.Get(); }
  Skyvex::HeliTailRotor* SubRotorController() const { return _tailRotor.Get(); }
  Skyvex::KeyboardHeliInput* HeliInput() const { return _heliInput.Get(); }
  Skyvex::HeliController* HelicopterController() const { return _helicopterController.Get(); }
  const std::vector<std::unique_ptr<IReactor<IVehicle>>>& Reactors() const { return _reactors; }
  float EngineForce() const { return _engineForce; }
  // The engine sound's pitch follows: 1.2 at full throttle.
  void SetEngineForce(float value);

  // For helicopters assembled in code.
  struct Parts {
    engine::Rigidbody* body = nullptr;
    Skyvex::HeliMainRotor* mainRotor = nullptr;
    Skyvex::HeliTailRotor* tailRotor = nullptr;
    engine::AudioSource* sound = nullptr;
    Skyvex::KeyboardHeliInput* input = nullptr;
    Skyvex::HeliController* controller = nullptr;
    engine::Transform* exit = nullptr;
  };
  void SetParts(const Parts& parts);
  void AddReactor(std::unique_ptr<IReactor<IVehicle>> reactor) { _reactors.push_back(std::move(reactor)); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Rigidbody", &Helicopter::_rigidbody);
    f.Field("_driverOutPosition", &Helicopter::_driverOutPosition);
    f.Field("DriverData", &Helicopter::_driverData);
    f.Field("MainRotorController", &Helicopter::_mainRotor);
    f.Field("SubRotorController", &Helicopter::_tailRotor);
    f.Field("HelicopterSound", &Helicopter::_helicopterSound);
    f.Field("HeliInput", &Helicopter::_heliInput);
    f.Field("HelicopterController", &Helicopter::_helicopterController);
    f.Field("FPPSetup", &Helicopter::_fppSetup);
    f.Field("TPPSetup", &Helicopter::_tppSetup);
    f.Field("Reactors", &Helicopter::_reactors);
    f.Field("TargetAimRoot", &Helicopter::_targetAimRoot);
    f.Field("TargetRoot", &Helicopter::_targetRoot);
    f.Field("Detectable", &Helicopter::_detectable);
    f.Field("TargetTags", &Helicopter::_targetTags);
  }

 private:
  float StickyThrottle() const;
  void SetEngineValue(float value);
  void OnMainRotorDetached();
  void Unsubscribe();

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::Transform> _driverOutPosition;
  bonebox::DriverData _driverData;
  engine::Handle<Skyvex::HeliMainRotor> _mainRotor;
  engine::Handle<Skyvex::HeliTailRotor> _tailRotor;
  engine::Handle<engine::AudioSource> _helicopterSound;
  engine::Handle<Skyvex::KeyboardHeliInput> _heliInput;
  engine::Handle<Skyvex::HeliController> _helicopterController;
  ObserveSetup _fppSetup;
  ObserveSetup _tppSetup;
  float _engineForce = 0;
  std::vector<std::unique_ptr<IReactor<IVehicle>>> _reactors;
  engine::Handle<engine::Transform> _targetAimRoot;
  engine::Handle<engine::Transform> _targetRoot;
  bool _detectable = true;
  std::vector<TargetTag> _targetTags;

  IDriver* _curentDriver = nullptr;
  engine::Handle<Skyvex::HeliMainRotor> _subscribedRotor;
  engine::SubscriptionToken _detachToken;
};

}  // namespace bonebox
