/*
 * Runs a scripted drive as a state machine. Start spawns the parked cars, the driven car and its
 * character, and keeps handles to what it found. Update then feeds the car input for the current
 * stage and, once the stage's time or speed condition is met, logs a result and calls Enter. Enter
 * resets the stage clock and records the car's position and heading, so the next stage's
 * measurements begin there. LateUpdate moves the camera from the same stage value. If no vehicle
 * is found, _vehicle stays null and Update does nothing.
 */
#include "game/vehicles/carpark/CarParkCourse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/damage/DetachableObject.h"
#include "game/vehicles/deformation/VehicleDeformer.h"
#include "game/vehicles/parts/DamageableCore.h"

namespace bonebox {
namespace {

constexpr float kBoardingTime = 1.5f;
constexpr float kDriveOffTime = 3;
constexpr float kWeaveTime = 4;
constexpr float kCrashTimeout = 15;

// The precision comes from the argument, so Number(12.34f) gives "12.3" and Number(3, 0) gives
// "3".
std::string Number(float value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// Inverse of the yaw used by Spawn: 0 degrees faces +Z and 90 faces +X, hence x before z in atan2.
// The result lies between -180 and 180.
float YawOf(const engine::Transform& t) {
  const engine::Vector3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

engine::GameObject* CarParkCourse::Spawn(const std::string& address, const engine::Vector3& at, float yaw) {
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error;
  // A missing asset store and a failed load both end in the same null result, so callers have to
  // check what Spawn returns.
  const engine::Template* source = store ? store->Load<engine::Template>(address, &error) : nullptr;
  if (!source) {
    engine::log::Error("[CARPARK] \"" + address + "\" could not be loaded: " + error);
    return nullptr;
  }
  engine::InstantiateOptions options;
  options.position = at;
  // The yaw becomes a flat direction first: 90 degrees gives (1, 0, 0), so the object looks along
  // +X and stays upright.
  options.rotation = engine::math::LookRotation(engine::Vector3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))));
  return engine::Instantiate(*source, options);
}

void CarParkCourse::Report(const std::string& text) const {
  engine::log::Info("[CARPARK] " + text);
  if (engine::Text* status = _status.Get()) status->SetText(text);
}

void CarParkCourse::DriveByKeys() {
  const float steer = engine::Input::GetAxisRaw("Horizontal");
  const float drive = engine::Input::GetAxisRaw("Vertical");
  _vehicle->Move(engine::Vector2(steer, drive));
  if (engine::VehicleController* controller = _vehicle->Controller())
    controller->SetHandbrakeInput(engine::Input::GetKey("space") ? 1.0f : 0.0f);
}

void CarParkCourse::Start() {
  const engine::Vector3 origin = transform().position();
  // Parked cars stand in a row 6 units ahead of the origin, at x = -7, -11.5 and -16 for the three
  // default entries. One that fails to load just leaves its place empty.
  for (size_t i = 0; i < parked.size(); ++i)
    Spawn(parked[i], origin + engine::Vector3(-7.0f - 4.5f * static_cast<float>(i), 0, 6), 0);
  engine::GameObject* carObject = Spawn(car, origin, 0);
  auto* entity = carObject ? carObject->GetComponent<InteractableObject>() : nullptr;
  _vehicle = entity ? entity->GetInteractive<Vehicle>() : nullptr;
  if (!_vehicle) {
    engine::log::Error("[CARPARK] \"" + car + "\" is not a vehicle");
    return;
  }
  _carObject = carObject;
  _deformer = carObject->GetComponent<VehicleDeformer>();
  // A knock-out can come during any stage, so it is only remembered here; GetOut uses the flag to
  // word its report.
  _vehicle->DriverKnockedOut.Subscribe([this](IDriver*) {
    _knockedOut = true;
    Report("Driver knocked out by the crash");
  });
  // The character stands 2.5 units to the car's -X side with yaw 90, so it faces the car.
  engine::GameObject* characterObject = Spawn(character, origin + engine::Vector3(-2.5f, 0, 0), 90);
  auto* characterEntity = characterObject ? characterObject->GetComponent<InteractableObject>() : nullptr;
  auto* controller = characterEntity ? characterEntity->GetInteractive<RagdollCharacterController>() : nullptr;
  // The puppet rig is placed separately at the pose the character was spawned with. A character
  // without a controller leaves _driver empty, and the course goes on without a driver.
  if (controller)
    if (engine::PuppetMaster* puppet = controller->PuppetRig())
      puppet->Teleport(characterObject->transform().position(), characterObject->transform().rotation(), false);
  _driver = controller;
  Report("Course set: " + carObject->name() + " and its driver");
}

float CarParkCourse::Speed() const {
  engine::VehicleController* controller = _vehicle ? _vehicle->Controller() : nullptr;
  return controller ? controller->ForwardSpeed() : 0.0f;
}

// A vertex counts as dented when the red channel of its colour is exactly 0. The sum runs over all
// the deformer's damageable meshes.
int CarParkCourse::DentedVertices() const {
  int dented = 0;
  if (VehicleDeformer* deformer = _deformer.Get())
    for (const DamageMeshData& entry : deformer->DamageableMeshes())
      for (const engine::Color& c : entry.Colors) dented += c.r == 0 ? 1 : 0;
  return dented;
}

void CarParkCourse::Enter(Stage stage) {
  _stage = stage;
  _stageTime = 0;
  engine::GameObject* carObject = _carObject.Get();
  // Brake measures its stopping distance from this position, and Weave its turn from the heading
  // below, so both have to be taken at the moment of the stage change.
  if (carObject) _mark = carObject->transform().position();
  if (carObject) _startYaw = YawOf(carObject->transform());
}

void CarParkCourse::Update() {
  // _vehicle is a plain pointer, so the car's handle is checked along with it before either is
  // used.
  if (!_vehicle || !_carObject.Get()) return;
  if (_stage == Stage::Done) {
    DriveByKeys();
    return;
  }
  _stageTime += engine::Time::deltaTime();
  engine::Transform& carTransform = _carObject.Get()->transform();
  const float speed = Speed();
  // The peak is kept across all scripted stages, not just the run at the wall, and is never reset.
  _topSpeed = std::max(_topSpeed, speed);
  switch (_stage) {
    case Stage::Boarding:
      if (_stageTime < kBoardingTime) return;
      // The driver is seated only once the boarding time is over; the report then asks the vehicle
      // itself whether it has one.
      if (RagdollCharacterController* driver = _driver.Get()) _vehicle->PutDriver(driver);
      Report(_vehicle->CurentDriver() ? "Driver seated" : "Nobody to drive: the car drives itself");
      Enter(Stage::DriveOff);
      return;
    case Stage::DriveOff:
      _vehicle->Move(engine::Vector2(0, 1));
      if (_stageTime < kDriveOffTime) return;
      Report("Drove off: " + Number(speed) + " m/s after " + Number(kDriveOffTime, 0) + " s");
      Enter(Stage::Brake);
      return;
    case Stage::Brake:
      _vehicle->Move(engine::Vector2(0, -1));
      // Waiting for exactly zero could hang the stage, as a measured speed may never hit it, so
      // 0.3 m/s counts as stopped.
      if (speed > 0.3f) return;
      _vehicle->StopMoving();
      Report("Braked to a stop in " + Number(glm::distance(carTransform.position(), _mark)) + " m");
      Enter(Stage::Weave);
      return;
    case Stage::Weave: {
      // Four seconds split in half: steer -1 for the first two, +1 for the rest, at half throttle
      // throughout.
      const float steer = _stageTime < kWeaveTime / 2 ? -1.0f : 1.0f;
      _vehicle->Move(engine::Vector2(steer, 0.5f));
      if (_stageTime < kWeaveTime) return;
      Report("Weaved: heading turned " + Number(std::abs(YawOf(carTransform) - _startYaw), 0) + " degrees on the way");
      Enter(Stage::Run);
      return;
    }
    case Stage::Run: {
      // Straight at the wall: steer back towards the park's long axis.
      const float heading = YawOf(carTransform);
      // Steering opposes the heading in proportion: at 15 degrees it is -0.5, and from 30 degrees
      // on it is held at full lock.
      _vehicle->Move(engine::Vector2(std::clamp(-heading / 30.0f, -1.0f, 1.0f), 1));
      // A crash is read from the speed falling under 40% of the peak: with a peak of 20 m/s, below
      // 8. The first two seconds are exempt because the car may still be slow from weaving. The
      // timeout ends the stage if no such drop comes.
      const bool stopped = _stageTime > 2 && speed < _topSpeed * 0.4f;
      if (!stopped && _stageTime < kCrashTimeout) return;
      DamageableCore* core = _vehicle->GetDamageableCore();
      const int dented = DentedVertices();
      Report("Crashed into the wall at " + Number(_topSpeed) + " m/s: " +
             (dented > 0 ? "the body is dented (" + std::to_string(dented) + " vertices)" : "nothing dented") +
             ", core health " + Number(core ? core->Health() : 0, 0));
      Enter(Stage::Crashed);
      return;
    }
    case Stage::Crashed:
      _vehicle->StopMoving();
      // The parts are counted 1.5 s after the impact was noticed, so damage and loosening that
      // follow shortly after it are included.
      if (_stageTime < 1.5f) return;
      if (engine::GameObject* carObject = _carObject.Get()) {
        int hurt = 0;
        for (auto* part : carObject->GetComponentsInChildren<Korvel::DamageableObject>(true))
          hurt += part->Health() < part->InitHealth() ? 1 : 0;
        int loose = 0;
        for (auto* part : carObject->GetComponentsInChildren<Korvel::DetachableObject>(true)) loose += part->IsLoose() ? 1 : 0;
        Report(hurt > 0 ? "Parts damaged: " + std::to_string(hurt) + ", loose: " + std::to_string(loose) : std::string("No part damaged"));
      }
      Enter(Stage::GetOut);
      return;
    case Stage::GetOut:
      // A driver who was thrown out may no longer be seated, so the vehicle is asked first.
      if (_vehicle->CurentDriver()) _vehicle->OutDriver(_vehicle->CurentDriver());
      if (RagdollCharacterController* driver = _driver.Get()) {
        // Where its body is: the character's root stays where it was spawned.
        auto* entity = dynamic_cast<InteractableObject*>(driver->Interactable());
        engine::Rigidbody* body = entity ? entity->Rigidbody() : nullptr;
        const engine::Vector3 p = body ? body->position() : driver->transform().position();
        Report(std::string(_knockedOut ? "The thrown-out driver lies" : "Driver got out") + " at " + Number(p.x) + ", " + Number(p.z));
      }
      Report("Course done");
      Enter(Stage::Done);
      return;
    // Done returns before the switch is reached; the case is here so that the switch names every
    // stage.
    case Stage::Done:
      return;
  }
}

void CarParkCourse::LateUpdate() {
  engine::Transform* camera = _chaseCamera.Get();
  engine::GameObject* carObject = _carObject.Get();
  if (!camera || !carObject) return;
  const engine::Vector3 target = carObject->transform().position() + engine::Vector3(0, 1, 0);
  engine::Vector3 back = -carObject->transform().forward();
  back.y = 0;
  // Flattening leaves almost nothing when the car points straight up or down, and normalizing that
  // would divide by nearly zero, so a fixed direction is used.
  back = glm::length(back) > 1e-3f ? glm::normalize(back) : engine::Vector3(0, 0, -1);
  engine::Vector3 wanted = target + back * 9.0f + engine::Vector3(0.0f, 3.0f, 0.0f);
  // This comparison relies on the order of Stage: Crashed, GetOut and Done all share the damage
  // view.
  if (_stage >= Stage::Crashed) {
    // After the crash the camera comes round to the front corner, to show the damage.
    const engine::Vector3 side = glm::normalize(glm::cross(engine::Vector3(0, 1, 0), back));
    wanted = target - back * 3.5f + side * 5.0f + engine::Vector3(0.0f, 1.8f, 0.0f);
  }
  // Closes a share of the gap each frame, about 5% at 60 frames per second. The clamp stops a
  // frame longer than a third of a second from overshooting.
  const float follow = std::clamp(engine::Time::deltaTime() * 3, 0.0f, 1.0f);
  camera->SetPosition(camera->position() + (wanted - camera->position()) * follow);
  camera->SetRotation(engine::math::LookRotation(target - camera->position()));
}

ENGINE_REGISTER_COMPONENT(CarParkCourse, "bonebox.CarParkCourse")

}  // namespace bonebox
