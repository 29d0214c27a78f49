#pragma once
// The car park's driving course: a character gets into a car and drives it off, brakes to a stop,
// weaves left and right, then floors it into the wall at the end of the park. The course logs
// each stage (speeds, distances, dents, the damage of the parts) and the driver getting out or
// being thrown out, so a session can follow it; a camera chases the car. Then the player drives
// the car with the keyboard.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/ui/Graphic.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

class Vehicle;
class VehicleDeformer;

class CarParkCourse : public engine::Component {
 public:
  std::string car = "Entities/Vehicles/PoliceCar";
  std::string character = "Entities/Characters/HumanoidCharacter";
  std::vector<std::string> parked{"Entities/Vehicles/Sedan", "Entities/Vehicles/Pickup", "Entities/Vehicles/Bus"};

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("car", &CarParkCourse::car).Field("character", &CarParkCourse::character).Field("parked", &CarParkCourse::parked);
    f.Field("_chaseCamera", &CarParkCourse::_chaseCamera);
    f.Field("_status", &CarParkCourse::_status);
  }

 private:
  enum class Stage { Boarding, DriveOff, Brake, Weave, Run, Crashed, GetOut, Done };

  engine::GameObject* Spawn(const std::string& address, const engine::Vector3& at, float yaw);
  void Enter(Stage stage);
  void Report(const std::string& text) const;
  float Speed() const;
  int DentedVertices() const;

  // Once the course is done the keyboard drives the car.
  void DriveByKeys();

  engine::Handle<engine::Transform> _chaseCamera;
  engine::Handle<engine::Text> _status;
  engine::Handle<RagdollCharacterController> _driver;
  engine::Handle<engine::GameObject> _carObject;
  Vehicle* _vehicle = nullptr;
  engine::Handle<VehicleDeformer> _deformer;
  Stage _stage = Stage::Boarding;
  float _stageTime = 0;
  float _topSpeed = 0;
  engine::Vector3 _mark{0};
  float _startYaw = 0;
  bool _knockedOut = false;
};

}  // namespace bonebox
