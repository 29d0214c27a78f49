#pragma once
// Stand-ins for the roles the player's controllers act on before their real owners exist: a
// vehicle that records who gets in and out, a creature that records what it is told, a plain
// thing that can move, jump and be looked at, and a gameplay-tasks service that counts.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/characters/CharacterContracts.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/entities/interactive/ObserveSetup.h"

namespace bonebox::player_test {

// What every stand-in was told, in order, across all of them.
std::vector<std::string>& Journal();

// A vehicle that records who gets in and out and what the stick asks of it. Like a car, it has
// its driver leave at a point beside it and tells its listeners; its views follow its own root.
class TestVehicle : public PlainInteractive, public IVehicle, public IMoveable, public IObserveable {
 public:
  std::string_view Name() const override { return "TEST VEHICLE"; }
  void Init(IInteractable* interactable) override;
  IDriver* CurentDriver() const override { return _driver; }
  void PutDriver(IDriver* driver) override;
  void OutDriver(IDriver* driver) override;
  void SetRandomInputEnabled(bool enabled) override { randomDriving = enabled; }
  void SetDriver(IDriver* driver) { _driver = driver; }
  // IMoveable
  void Move(const engine::Vector2& input) override { stick = input; }
  void Move(const engine::Vector3&, bool) override {}
  void StopMoving() override {}
  // IObserveable
  const ObserveSetup& FPPSetup() const override { return fpp; }
  const ObserveSetup& TPPSetup() const override { return tpp; }
  template <class L>
  static void DeclareFields(L&) {}

  ObserveSetup tpp, fpp;
  engine::Vector2 stick{0};
  bool randomDriving = true;
  engine::Vector3 exitedAt{0};

 private:
  IDriver* _driver = nullptr;
};

// A siren that only counts its switches in the journal.
class TestSiren : public PlainInteractive, public ISiren {
 public:
  std::string_view Name() const override { return "TEST SIREN"; }
  void Toggle() override;
  template <class L>
  static void DeclareFields(L&) {}
};

// A driver that only records, to stand in a vehicle's seat before the player's character.
class TestDriver : public IDriver {
 public:
  IVehicle* CurentVehicle() const override { return nullptr; }
  bool DrivingBlocked() const override { return false; }
  void SetDrivingBlocked(bool) override {}
  void Drive(IVehicle*) override {}
  void StopDrive(IVehicle*, const engine::Vector3&) override {}
};

class TestCreature : public PlainInteractive,
                     public ISkibidi,
                     public IMoveable,
                     public IJumpable,
                     public IShooter,
                     public IMindController,
                     public IObserveable,
                     public IHealth {
 public:
  TestCreature();
  std::string_view Name() const override { return "TEST CREATURE"; }
  // ISkibidi
  bool CombatMode() const override { return _combat; }
  void SetCombatMode(bool combat) override;
  const ObserveSetup& TPPAimSetup() const override { return aim; }
  void SetLookTarget(engine::Transform* target) override { lookTarget = target; }
  engine::Transform* Target() const override { return nullptr; }
  void ResetTarget() override;
  // IMoveable, IJumpable
  void Move(const engine::Vector3& direction, bool) override { moved = direction; }
  void Move(const engine::Vector2&) override {}
  void StopMoving() override;
  void Jump() override { Journal().push_back("creature jump"); }
  // IShooter
  IShootable* CurentShootable() const override { return nullptr; }
  bool ShotFromPlayer() const override { return false; }
  void SetShotFromPlayer(bool) override {}
  void Shot() override;
  void Shot(const engine::Vector3&) override {}
  void StopShooting() override { Journal().push_back("creature stop shooting"); }
  // IMindController
  bool CanControllMind() const override { return false; }
  void SetCanControllMind(bool) override {}
  IMindController* OtherMindController() const override { return _other; }
  void SetMindController(IMindController* controller) override { _other = controller; }
  void RemoveMindController() override;
  // IObserveable
  const ObserveSetup& FPPSetup() const override { return fpp; }
  const ObserveSetup& TPPSetup() const override { return tpp; }
  // IHealth
  bool IsHealthEnded() const override { return false; }
  void EndHealth() override {}

  template <class L>
  static void DeclareFields(L&) {}

  ObserveSetup tpp, fpp, aim;
  engine::Transform* lookTarget = nullptr;
  engine::Vector3 moved{0};

 private:
  bool _combat = false;
  IMindController* _other = nullptr;
};

// A plain thing the fallback controller can steer: it moves, jumps and carries a view preset.
class TestMover : public PlainInteractive, public IMoveable, public IJumpable, public IObserveable {
 public:
  TestMover();
  std::string_view Name() const override { return "TEST MOVER"; }
  void Move(const engine::Vector3& direction, bool) override { moved = direction; }
  void Move(const engine::Vector2&) override {}
  void StopMoving() override {}
  void Jump() override { Journal().push_back("mover jump"); }
  const ObserveSetup& FPPSetup() const override { return fpp; }
  const ObserveSetup& TPPSetup() const override { return tpp; }
  template <class L>
  static void DeclareFields(L&) {}

  ObserveSetup tpp, fpp;
  engine::Vector3 moved{0};
};

class TestTasks : public IGameplayTasksService {
 public:
  void RewardTask(TaskID) override {}
  void CompleteTaskProgressByID(TaskID task) override { ++completed[task]; }
  void RestoreTask(TaskID) override {}
  void IncreaseGameplayTaskProgressByID(TaskID task) override { ++increased[task]; }
  bool HasAnyCompletedTasks() const override { return false; }
  std::map<TaskID, int> increased;
  std::map<TaskID, int> completed;
};

}  // namespace bonebox::player_test
