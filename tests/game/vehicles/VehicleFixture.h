/*
 * Builds a car small enough for each part to be reached directly by a test. SetUp assembles it
 * while inactive, lets a subclass add parts through Furnish, then activates it, wires the vehicle
 * and runs one step, so a subclass must call this SetUp before it uses the members. The vehicle's
 * driver events go to log, and a RecordingDriver given the same list adds its own entries, which
 * shows the order across both. Contact makes collisions to hand straight to the deformer, and
 * DentedVertices reads the result from the deformer's mesh data.
 */
#pragma once
// A car assembled in code on a floor: a body panel that dents (with its convex collider), a crash
// deformer, a core, a windscreen and the vehicle interactive, stepped at 50 Hz; and a driver that
// records what the car asks of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/combat/damage/DamageSender.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/deformation/VehicleDeformer.h"
#include "game/vehicles/parts/DamageableCore.h"
#include "game/vehicles/parts/DamageableGlass.h"
#include "game/vehicles/parts/PanelMesh.h"

namespace bonebox::test {

class RecordingDriver : public IDriver {
 public:
  // Holds a reference to the list, which must therefore outlive the driver.
  explicit RecordingDriver(std::vector<std::string>& log) : _log(log) {}
  IVehicle* CurentVehicle() const override { return _vehicle; }
  bool DrivingBlocked() const override { return false; }
  void SetDrivingBlocked(bool) override {}
  // A refusing driver hears the call but stays where it is, as a knocked-down character does.
  void Drive(IVehicle* vehicle) override {
    _log.push_back("drive");
    // The call is logged before this choice, so a refused Drive leaves "drive" in the log while
    // CurentVehicle stays as it was.
    if (!refuses) _vehicle = vehicle;
  }
  void StopDrive(IVehicle*, const engine::Vector3& position) override {
    // Clears the link whichever vehicle is passed, and keeps the exit position for the test to
    // compare.
    _vehicle = nullptr;
    exitedAt = position;
    _log.push_back("stop drive");
  }
  engine::Vector3 exitedAt{0};
  bool refuses = false;

 private:
  std::vector<std::string>& _log;
  IVehicle* _vehicle = nullptr;
};

class VehicleFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 200));

    car = engine.CreateGameObject("Car");
    // Inactive while being put together, so the parts wake with the whole car in place.
    car->SetActive(false);
    car->transform().SetPosition(engine::Vector3(0, 0.6f, 0));
    body = car->AddComponent<engine::Rigidbody>();
    // The mass ratio tests count on this value: a body of 50 is 0.05 of it.
    body->SetMass(1000);
    controller = car->AddComponent<engine::VehicleController>();
    deformer = car->AddComponent<VehicleDeformer>();
    // Noise is off so that tests can compare dents and damage between hits.
    deformer->SetUseNoise(false);
    panel = engine.CreateGameObject("Body", &car->transform());
    // 1.8 wide, 0.8 high and 4 long about its centre, so the front face is at z = 2, where Contact
    // puts its points.
    panel->AddComponent<PanelMesh>()->SetShape(engine::Vector3(1.8f, 0.8f, 4), 8, engine::Vector2(1));
    panel->AddComponent<engine::MeshFilter>();
    panel->AddComponent<engine::MeshRenderer>();
    panel->AddComponent<engine::MeshCollider>()->SetConvex(true);
    engine::GameObject* center = engine.CreateGameObject("Center", &car->transform());
    // Off the car's origin, so a dent placed at the centre can be told from one placed at the
    // origin.
    center->transform().SetLocalPosition(engine::Vector3(0, 0, 0.5f));
    deformer->SetCenter(&center->transform());
    engine::GameObject* coreObject = engine.CreateGameObject("Core", &car->transform());
    core = coreObject->AddComponent<DamageableCore>();
    core->SetHealth(300);
    engine::GameObject* windscreen = engine.CreateGameObject("Windscreen", &car->transform());
    windscreen->transform().SetLocalPosition(engine::Vector3(0, 0.6f, 1.2f));
    glass = windscreen->AddComponent<DamageableGlass>();
    glass->SetParts(windscreen->AddComponent<engine::MeshRenderer>(), nullptr, windscreen->AddComponent<DamageSender>());
    exitPoint = engine.CreateGameObject("Exit", &car->transform());
    exitPoint->transform().SetLocalPosition(engine::Vector3(-2, 0, 0));
    // Must stay before the activation below; a part added later would be absent from the
    // deformer's list.
    Furnish();
    car->SetActive(true);

    vehicle.SetParts(controller, body, core, glass);
    vehicle.SetDriverOutPosition(&exitPoint->transform());
    vehicle.Init(nullptr);
    vehicle.DriverSatDawn.Subscribe([this](IDriver*) { log.push_back("sat down"); });
    vehicle.DriverOut.Subscribe([this](IDriver*) { log.push_back("out"); });
    vehicle.DriverKnockedOut.Subscribe([this](IDriver*) { log.push_back("knocked out"); });
    // One step lets the components start, so tests begin with a deformer that is ready for
    // contacts.
    Step();
  }

  // Adds parts to the car before it wakes (the deformer lists its parts once, when it starts).
  virtual void Furnish() {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  // A contact as the physics reports it to the car: the other body (or none), its points and normal.
  engine::Collision Contact(const engine::Vector3& relativeVelocity, int points, engine::Rigidbody* other = nullptr,
                            const engine::Vector3& impulse = engine::Vector3(0)) {
    engine::Collision c;
    c.rigidbody = other;
    c.relativeVelocity = relativeVelocity;
    c.impulse = impulse;
    for (int i = 0; i < points; ++i) {
      engine::ContactPoint p;
      // Points run along the front face from x = -0.4 in steps of 0.2, so five of them span -0.4
      // to 0.4. They follow the car's current pose, and the normal points to its rear.
      p.point = car->transform().TransformPoint(engine::Vector3(0.2f * static_cast<float>(i) - 0.4f, 0, 2));
      p.normal = car->transform().TransformDirection(engine::Vector3(0, 0, -1));
      c.contacts.push_back(p);
    }
    return c;
  }

  int DentedVertices() const {
    int dented = 0;
    // A vertex counts as dented when the red of its colour is exactly 0, so this counts marked
    // vertices and says nothing about how far they moved.
    for (const DamageMeshData& entry : deformer->DamageableMeshes())
      for (const engine::Color& c : entry.Colors) dented += c.r == 0 ? 1 : 0;
    return dented;
  }

  // Declared first and so destroyed last, after the vehicle that points into its objects. The
  // member shares its name with the namespace, but a name before :: is looked up only among
  // namespaces, types and templates, so engine::Vector3 still resolves.
  engine::Engine engine;
  std::vector<std::string> log;
  engine::GameObject* floor = nullptr;
  engine::GameObject* car = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* exitPoint = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::VehicleController* controller = nullptr;
  VehicleDeformer* deformer = nullptr;
  DamageableCore* core = nullptr;
  DamageableGlass* glass = nullptr;
  Vehicle vehicle;
};

}  // namespace bonebox::test
