#pragma once
// A helicopter assembled in code, high above nothing: a 1000 kg body with the flight model's
// keyboard input, input controller, engine, controller and characteristics, a rotor controller,
// a main rotor and a tail rotor on driven joints, an engine sound, and the helicopter interactive.
// Stepped at 50 Hz; SpinUp brings the sticky throttle and the engine to full at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/helicopter/HeliController.h"
#include "game/vehicles/helicopter/HeliEngine.h"
#include "game/vehicles/helicopter/HeliInputs.h"
#include "game/vehicles/helicopter/HeliRotors.h"
#include "game/vehicles/helicopter/Helicopter.h"
#include "game/vehicles/helicopter/HelicopterCharacteristics.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace bonebox::test {

class HelicopterFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  static constexpr float kMass = 1000;

  void SetUp() override {
    heli = engine.CreateGameObject("Helicopter");
    heli->SetActive(false);
    heli->transform().SetPosition(engine::Vector3(0, 200, 0));
    body = heli->AddComponent<engine::Rigidbody>();
    body->SetMass(kMass);
    body->SetAngularDrag(3);
    heli->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2, 2, 4));
    input = heli->AddComponent<Skyvex::KeyboardHeliInput>();
    heli->AddComponent<Skyvex::InputController>();
    heliEngine = heli->AddComponent<Skyvex::HeliEngine>();
    controller = heli->AddComponent<Skyvex::HeliController>();
    characteristics = heli->AddComponent<Skyvex::HelicopterCharacteristics>();
    characteristics->SetMaxLiftForce(0.5f);
    heli->AddComponent<Skyvex::HeliRotorController>();
    sound = heli->AddComponent<engine::AudioSource>();
    mainRotor = Rotor<Skyvex::HeliMainRotor>("MainRotor", engine::Vector3(0, 1.5f, 0), engine::Vector3(0, 1, 0));
    tailRotor = Rotor<Skyvex::HeliTailRotor>("TailRotor", engine::Vector3(0.3f, 0.5f, -3), engine::Vector3(1, 0, 0));
    exitPoint = engine.CreateGameObject("Exit", &heli->transform());
    exitPoint->transform().SetLocalPosition(engine::Vector3(2, 0, 0));
    heli->SetActive(true);

    helicopter.SetParts({body, mainRotor, tailRotor, sound, input, controller, &exitPoint->transform()});
    helicopter.Init(nullptr);
    helicopter.DriverSatDawn.Subscribe([this](IDriver*) { log.push_back("sat down"); });
    helicopter.DriverOut.Subscribe([this](IDriver*) { log.push_back("out"); });
    helicopter.DriverKnockedOut.Subscribe([this](IDriver*) { log.push_back("knocked out"); });
  }

  // Free to turn about its spin axis alone, the joint's own axis.
  template <class R>
  R* Rotor(const char* name, const engine::Vector3& at, const engine::Vector3& spinAxis) {
    engine::GameObject* rotor = engine.CreateGameObject(name, &heli->transform());
    rotor->transform().SetLocalPosition(at);
    auto* rb = rotor->AddComponent<engine::Rigidbody>();
    rb->SetMass(5);
    rb->SetUseGravity(false);
    rotor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(3, 0.05f, 0.2f));
    auto* joint = rotor->AddComponent<engine::ConfigurableJoint>();
    joint->SetConnectedBody(body);
    joint->SetXMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetYMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetZMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetAngularXMotion(engine::ConfigurableJointMotion::Free);
    joint->SetAngularYMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(engine::ConfigurableJointMotion::Locked);
    joint->SetRotationDriveMode(engine::RotationDriveMode::Slerp);
    joint->SetAxis(spinAxis);
    joint->SetSecondaryAxis(engine::Vector3(0, 0, 1));
    // Leaning on the damper, as the shipped rotors do.
    joint->SetSlerpDrive({20, 50, 1e9f});
    R* part = rotor->AddComponent<R>();
    part->SetParts(joint, nullptr, nullptr);
    return part;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  void StepFor(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

  // Full sticky throttle and full engine RPM, as after a long spin-up with the pilot in.
  void SpinUp() {
    input->SetEngine(1);
    input->HandleInput(3);
    heliEngine->UpdateEngine(1, 1);
  }

  engine::Engine engine;
  engine::GameObject* heli = nullptr;
  engine::Rigidbody* body = nullptr;
  Skyvex::KeyboardHeliInput* input = nullptr;
  Skyvex::HeliEngine* heliEngine = nullptr;
  Skyvex::HeliController* controller = nullptr;
  Skyvex::HelicopterCharacteristics* characteristics = nullptr;
  engine::AudioSource* sound = nullptr;
  Skyvex::HeliMainRotor* mainRotor = nullptr;
  Skyvex::HeliTailRotor* tailRotor = nullptr;
  engine::GameObject* exitPoint = nullptr;
  Helicopter helicopter;
  std::vector<std::string> log;
};

}  // namespace bonebox::test
