/*
 * Gives character tests a running engine with a ground and a way to spawn characters and let time
 * pass. Spawning starts a factory task, steps the engine until the task completes and returns the
 * controller found on the new entity, or null after recording a failure, so a test has to check
 * the pointer. Time moves only when a test steps the engine, directly or through the run helpers.
 * All spawned characters share the fixture's one engine, catalogue and log.
 */
#pragma once
// The shipped humanoid characters, made by the entities factory from their catalogue records
// over the shipped content, on a flat ground, stepped at 50 Hz.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Euler.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/engine/puppet/HumanoidFixture.h"

namespace bonebox::testing {

inline constexpr const char* kDummyRecord = "0bfc20859dcb7f9369815d506b67a331";
inline constexpr const char* kSoldierRecord = "f522398223046984f54c7784556700cf";
inline constexpr const char* kZombieRecord = "c82e49e012df3f348820488655b59964";

// The index of the first captured log line containing `text`, or -1.
inline int IndexOfLogLine(const engine::log::LogCapture& log, const std::string& text) {
  const auto entries = log.Entries();
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    if (entries[i].text.find(text) != std::string::npos) return i;
  return -1;
}

class CharacterFixture {
 protected:
  CharacterFixture() {
    _catalogue.Load();
    puppet_test::MakeGround(_engine);
  }

  template <class T>
  T* Await(engine::Task<T*> task) {
    // The engine has to be stepped while waiting. A task that fails or does not finish is recorded
    // as a non-fatal failure and gives null.
    _engine.StepUntil([&] { return task.IsCompleted(); }, 120);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << (task.IsFaulted() ? task.ErrorMessage() : "not done");
    return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
  }
  RagdollCharacterController* Spawn(const std::string& record, const engine::Vector3& at = engine::Vector3(0),
                                    bool withItemInHand = true) {
    InteractableObject* entity =
        Await(_factory.CreateCharacter(record, at, engine::Quaternion(1, 0, 0, 0), withItemInHand));
    return entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  }
  RagdollCharacterController* SpawnPlayer(SkinID skin, const engine::Vector3& at = engine::Vector3(0)) {
    InteractableObject* entity = Await(_factory.CreatePlayer(at, engine::Quaternion(1, 0, 0, 0), skin));
    return entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  }
  void RunFor(float seconds) {
    // Rounding matters because a quotient can come out just under a whole number, and cutting it
    // off would lose a step; 0.5 seconds gives 25 steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) _engine.Step(0.02f);
  }
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before each step, so one that already holds costs no time, and once
    // more after the last step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) {
      if (condition()) return true;
      _engine.Step(0.02f);
    }
    return condition();
  }

  // Declared before the engine, so the capture is already there when the engine is built and is
  // destroyed after it.
  engine::log::LogCapture _log;
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  StaticDataService _catalogue{_store};
  AssetProviderService _assets{_store};
  engine::DiContainer _container;
  // The factory is built from the three members above, and two of those from the store, so this
  // order of declaration has to stay.
  EntitiesFactory _factory{_container, _assets, _catalogue};
};

}  // namespace bonebox::testing
