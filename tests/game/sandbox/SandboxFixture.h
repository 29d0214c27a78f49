#pragma once
// One small location for the sandbox tests: a catalogue of its own (a box prop, the task prop, a
// cart flagged as a vehicle, a zombie character, a building, a locked box), a static floor, the
// player with its stand-in character, and the sandbox rig (sandbox, camera and tools) made from a
// template through the container, stepped headless. Roles the tools test for (mind control,
// indestructible, a vehicle's driver, stopping) are plain interactives of this file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/player/Player.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/sandbox/connections/EntitiesWelder.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/DestroyerTool.h"
#include "game/sandbox/tools/SpawnerTool.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::sandboxtests {

// Catalogue IDs of the records the constructor writes. Tests should use these names so that they
// and the records cannot drift apart.
inline constexpr const char* kBoxID = "box";
inline constexpr const char* kCartID = "cart";
inline constexpr const char* kHouseID = "house";
inline constexpr const char* kLockedID = "locked";
inline constexpr const char* kHoldableID = "holdable";

class TestMind : public PlainInteractive, public IMindController {
 public:
  std::string_view Name() const override { return "MIND"; }
  bool CanControllMind() const override { return _canControllMind; }
  void SetCanControllMind(bool value) override { _canControllMind = value; }
  // Any controller at all is reported as this object itself. That is enough for code that asks
  // whether somebody is in control, but the result says nothing about who it is.
  IMindController* OtherMindController() const override { return _controlled ? const_cast<TestMind*>(this) : nullptr; }
  // Only whether a controller was given is kept, so passing null has the same effect as
  // RemoveMindController.
  void SetMindController(IMindController* controller) override { _controlled = controller != nullptr; }
  void RemoveMindController() override { _controlled = false; }
  template <class L>
  static void DeclareFields(L& f) {
    // These names are the JSON keys, so a role such as {"$type": "bonebox.sandboxtests.TestMind",
    // "controlled": true} starts out already controlled.
    f.Field("canControllMind", &TestMind::_canControllMind);
    f.Field("controlled", &TestMind::_controlled);
  }

 private:
  bool _canControllMind = false;
  bool _controlled = false;
};

// It has no state or behaviour of its own: carrying the IIndestructible interface is the whole
// signal.
class TestUnbreakable : public PlainInteractive, public IIndestructible {
 public:
  std::string_view Name() const override { return "INDESTRUCTIBLE"; }
  template <class L>
  static void DeclareFields(L&) {}
};

// Both vehicle and driver, so that it can report itself as its own driver. Whether it is driven
// comes from the template's "driven" field alone, because putting a driver in or out does nothing
// here.
class TestCar : public PlainInteractive, public IVehicle, public IDriver {
 public:
  std::string_view Name() const override { return "CAR"; }
  IDriver* CurentDriver() const override { return _driven ? const_cast<TestCar*>(this) : nullptr; }
  void PutDriver(IDriver*) override {}
  void OutDriver(IDriver*) override {}
  void SetRandomInputEnabled(bool) override {}
  IVehicle* CurentVehicle() const override { return nullptr; }
  bool DrivingBlocked() const override { return false; }
  void SetDrivingBlocked(bool) override {}
  void Drive(IVehicle*) override {}
  void StopDrive(IVehicle*, const engine::Vector3&) override {}
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("driven", &TestCar::_driven);
  }

 private:
  bool _driven = false;
};

// Movement is ignored and only the stops are counted, which lets a test tell one stop from none or
// from several.
class TestWalker : public PlainInteractive, public IMoveable {
 public:
  std::string_view Name() const override { return "WALKER"; }
  void Move(const engine::Vector3&, bool) override {}
  void Move(const engine::Vector2&) override {}
  void StopMoving() override { ++stops; }
  int stops = 0;
  template <class L>
  static void DeclareFields(L&) {}
};

// Remembers the object it was told to grab without owning it or telling it so. Grabbing null
// therefore equals letting go, and TestHoldable still answers that it is not grabbed.
class TestHolder : public PlainInteractive, public IGrabber {
 public:
  std::string_view Name() const override { return "HOLDER"; }
  IGrabbable* CurentGrabbable() const override { return held; }
  bool HasGrabbable() const override { return held != nullptr; }
  bool GrabbingBlocked() const override { return false; }
  void SetGrabbingBlocked(bool) override {}
  // With no object named there is nothing to pick up, so what is held stays as it was.
  void Grab() override {}
  void Grab(IGrabbable* grabbable) override { held = grabbable; }
  void Ungrab() override { held = nullptr; }
  IGrabbable* held = nullptr;
  template <class L>
  static void DeclareFields(L&) {}
};

// Recognisable as something that can be grabbed, but with no body, handles or parameters, so
// callers get null from each of those. Whether a grab took place has to be read from
// TestHolder::held.
class TestHoldable : public PlainInteractive, public IGrabbable {
 public:
  std::string_view Name() const override { return "HOLDABLE"; }
  engine::Rigidbody* GrabbableRigidbody() const override { return nullptr; }
  engine::Transform* RightHandHandle() const override { return nullptr; }
  engine::Transform* LeftHandHandle() const override { return nullptr; }
  engine::Transform* PhysicalRoot() const override { return nullptr; }
  engine::Transform* VisualRoot() const override { return nullptr; }
  const bonebox::GrabbableParameters* GrabbableParameters() const override { return nullptr; }
  IGrabber* CurentGrabber() const override { return nullptr; }
  bool IsGrabbed() const override { return false; }
  void Grab(IGrabber*) override {}
  void Ungrab() override {}
  template <class L>
  static void DeclareFields(L&) {}
};

// Keeps the two events the sandbox tests look at, in the order they were sent; the rest behave as
// in the dummy service.
class RecordingAnalytics : public DummyAnalyticsService {
 public:
  void SendEntitySpawnedEvent(const std::string& entityName) override { spawned.push_back(entityName); }
  void SendSandboxStartEvent(const std::string& name) override { started.push_back(name); }
  std::vector<std::string> spawned;
  std::vector<std::string> started;
};

// Repeated IDs are kept, so a test can check how many times a task advanced as well as which one.
// The other calls leave no trace.
class RecordingTasks : public IGameplayTasksService {
 public:
  void RewardTask(TaskID) override {}
  void CompleteTaskProgressByID(TaskID) override {}
  void RestoreTask(TaskID) override {}
  void IncreaseGameplayTaskProgressByID(TaskID id) override { increased.push_back(id); }
  bool HasAnyCompletedTasks() const override { return false; }
  std::vector<TaskID> increased;
};

// GoogleTest constructs a new fixture for every test, so no entity or recorded call carries over
// from one test to the next. The engine, content, store and container come from the base class and
// exist before this constructor starts.
class SandboxFixture : public ::testing::Test, public testing::OwnContentFactory {
 protected:
  SandboxFixture();
  ~SandboxFixture() override;

  // An entity from the box template with the given interactives, kinematic, at `at`.
  InteractableObject* Place(const std::string& name, const engine::Vector3& at, const std::string& roles = "");
  // Points the sandbox camera from `from` at `to`.
  void Look(const engine::Vector3& from, const engine::Vector3& to);
  // Time moves only when a test asks for it, in fixed steps of a sixtieth of a second: Frames(3)
  // is 0.05 seconds, however long the test really takes.
  void Frames(int count = 2) {
    for (int i = 0; i < count; ++i) _engine.Step(1.0f / 60.0f);
  }
  template <class T>
  T Await(const engine::Task<T>& task) {
    // The task can only move on while the engine steps, so this steps until it is done and reports
    // a failure if it does not finish.
    EXPECT_TRUE(StepUntilDone(task));
    return task.Result();
  }
  std::vector<std::string> LiveNames() const;

  RecordingAnalytics _analytics;
  RecordingTasks _tasks;
  // These point at objects living in the engine's scene; the fixture does not own them.
  Player* _player = nullptr;
  InteractableObject* _character = nullptr;
  Sandbox* _sandbox = nullptr;
  SpawnerTool* _spawner = nullptr;
  DestroyerTool* _destroyer = nullptr;
  EntitiesWelder* _welder = nullptr;
  engine::Transform* _camera = nullptr;
};

}  // namespace bonebox::sandboxtests
