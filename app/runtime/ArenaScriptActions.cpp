/*
 * Script steps that play a wave arena from the outside: press its start button, wait for damage to
 * the player's character, and kill the current wave. Each step finds the objects it needs in the
 * active scene when it runs and keeps none between steps, so a scene change in between does no
 * harm to the lookups. What is missing makes an action fail with a message, while the wait simply
 * stays unfulfilled.
 */
#include "app/runtime/ArenaScriptActions.h"

#include <string>
#include <vector>

#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/arena/ArenaHud.h"
#include "game/sandbox/arena/Spawner.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// The first spawner found stands for the arena; null when there is none.
Spawner* ArenaOf(engine::Engine& engine) {
  std::vector<Spawner*> spawners = engine.FindObjectsOfType<Spawner>();
  return spawners.empty() ? nullptr : spawners.front();
}

// Goes from the scene's container to the player, to what the player controls, to that character's
// health. A missing link anywhere, such as a player controlling nothing, gives null.
HealthContainer* PlayerHealth(engine::Engine& engine, engine::SceneLoader& scenes) {
  engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
  IPlayer* player = scene ? scene->TryResolve<IPlayer>() : nullptr;
  IInteractable* bound = player ? player->BindedInteractable() : nullptr;
  auto* character = bound ? bound->GetInteractive<RagdollCharacterController>() : nullptr;
  return character ? character->CharacterHealth() : nullptr;
}

}  // namespace

void RegisterArenaScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("arenaStart", [&engine](const Json&, ScriptHost&) -> Status {
    std::vector<ArenaHud*> huds = engine.FindObjectsOfType<ArenaHud>();
    UIButton* start = huds.empty() ? nullptr : huds.front()->StartButton();
    // A button under an inactive parent counts as hidden too, so the step cannot press what a
    // player could not see.
    if (!start || !start->gameObject().activeInHierarchy()) return Error{"the arena has no start button on screen"};
    auto* button = start->gameObject().GetComponent<engine::Button>();
    // The click goes through the event system instead of calling the start handler directly, and a
    // click that is not delivered fails the step.
    if (!button || !engine::EventSystem::Of(engine).SimulateClick(*button))
      return Error{"the click on the arena's start button did not reach it"};
    engine::log::Info("[SCRIPT] Pressed the arena's start button");
    return {};
  });

  SessionScript::RegisterWait("waitForPlayerHurt", [&engine, &scenes](const Json&) {
    HealthContainer* health = PlayerHealth(engine, scenes);
    // No character yet means keep waiting. The comparison is with the maximum, not with an earlier
    // reading, so a character already at 80 of 100 fulfils the wait at once.
    if (!health || health->CurentHealth() >= health->MaxHealth()) return false;
    engine::log::Info("[SCRIPT] The player's character is hurt: health " + std::to_string(health->CurentHealth()) +
                      " of " + std::to_string(health->MaxHealth()));
    return true;
  });

  SessionScript::RegisterAction("arenaKillWave", [&engine](const Json&, ScriptHost&) -> Status {
    Spawner* spawner = ArenaOf(engine);
    Wave* wave = spawner ? spawner->CurentWave() : nullptr;
    if (!wave) return Error{"no arena wave is in play"};
    // A copy: each death takes the enemy out of the wave's list.
    std::vector<engine::Handle<InteractableObject>> alive = wave->AliveEnemies;
    if (alive.empty()) return Error{"the wave in play has no enemy alive"};
    // Each handle is resolved only when its turn comes, since ending one enemy may remove another;
    // handles with no object left are passed over.
    for (const auto& enemy : alive)
      if (InteractableObject* live = enemy.Get())
        if (IHealth* health = live->GetInteractive<IHealth>()) health->EndHealth();
    engine::log::Info("[SCRIPT] Ended " + std::to_string(alive.size()) + " enemies of the arena's wave");
    return {};
  });
}

}  // namespace bonebox::app
