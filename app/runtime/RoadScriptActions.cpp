/*
 * Drives the game from outside its menus: it starts location loads, spawns props and checks the
 * scene, its entities and the player's place. Game-wide services come from the container passed
 * in, while the player and the entities factory come from the container of whichever scene is
 * active when the step runs. Loading and spawning go on after their steps have returned, so a
 * script needs a wait before it checks the outcome. The steps keep references to the engine, the
 * scene loader and the container, which must all outlive them.
 */
#include "app/runtime/RoadScriptActions.h"

#include <limits>
#include <memory>
#include <optional>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/locations/LocationsService.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"
#include "engine/render/Camera.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Spawn positions stay within this many metres of the origin, where the physics is sound.
constexpr double kFarthest = 100000;

// A string "id" decides alone, and "scene" is then not looked at. Otherwise the first location
// wins whose asset reference or scene name fits: "City" matches the reference "Scenes/City" as
// well as the plain scene name "City".
LocationEntity* FindLocation(IStaticDataService& catalogue, const Json& step) {
  if (step.contains("id") && step["id"].is_string()) return catalogue.GetLocationData(step["id"].get<std::string>());
  const std::string scene = step.value("scene", std::string());
  for (LocationEntity* location : catalogue.GetAllLocationsData())
    if (location->SceneAssetReference == "Scenes/" + scene || location->SceneName == scene) return location;
  return nullptr;
}

// Where the entity the player controls stands: a character by its body, which is what walks.
std::optional<engine::Vector3> PlayerPosition(engine::Engine& engine, engine::SceneLoader& scenes) {
  // Each link of this chain may be missing: no container for the active scene, no player in it, or
  // nothing bound to the player. All of these end in nullopt, which callers report as a player who
  // controls nothing.
  engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
  IPlayer* player = scene ? scene->TryResolve<IPlayer>() : nullptr;
  IInteractable* bound = player ? player->BindedInteractable() : nullptr;
  if (!bound) return std::nullopt;
  if (auto* character = bound->GetInteractive<RagdollCharacterController>(); character && character->Driver())
    return character->Driver()->position();
  if (engine::Transform* root = bound->Root()) return root->position();
  return std::nullopt;
}

}  // namespace

void RegisterRoadScriptActions(engine::Engine& engine, engine::SceneLoader& scenes, engine::DiContainer& container) {
  SessionScript::RegisterAction("openLocation", [&container](const Json& step, ScriptHost&) -> Status {
    auto* locations = container.TryResolve<LocationsService>();
    auto* catalogue = container.TryResolve<IStaticDataService>();
    if (!locations || !catalogue) return Error{"the game's services are not running"};
    LocationEntity* location = FindLocation(*catalogue, step);
    if (!location) return Error{"no such location: " + step.dump()};
    // Success means only that the load was started. The active scene may still be the old one when
    // the next step runs, which is what "waitForScene" is for.
    if (!locations->LoadLocation(location, nullptr)) return Error{"the location could not start loading"};
    engine::log::Info("[SCRIPT] Opening location \"" + location->SceneName + "\"");
    return {};
  });
  SessionScript::RegisterAction("backToMenu", [&container](const Json&, ScriptHost&) -> Status {
    auto* locations = container.TryResolve<LocationsService>();
    if (!locations) return Error{"the game's services are not running"};
    engine::log::Info("[SCRIPT] Back to the main menu");
    locations->LoadMainMenu();
    return {};
  });
  SessionScript::RegisterAction("spawn", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    auto* factory = scene ? scene->TryResolve<EntitiesFactory>() : nullptr;
    if (!factory) return Error{"the current scene has no entities factory"};
    const std::string id = step.value("id", std::string());
    auto count = WholeNumberOr(step, "count", 1, 1, 100);
    if (!count) return Error{count.error()};
    engine::Vector3 at(0.0f, 2.0f, 4.0f);
    // Without a "position" of exactly three values the default (0, 2, 4) stays in force. Each
    // coordinate given is checked before anything is spawned, so a bad one leaves the scene
    // unchanged.
    if (step.contains("position") && step["position"].is_array() && step["position"].size() == 3) {
      for (int axis = 0; axis < 3; ++axis) {
        auto coordinate = Number(step["position"][axis], "position", -kFarthest, kFarthest);
        if (!coordinate) return Error{coordinate.error()};
        at[axis] = static_cast<float>(*coordinate);
      }
    }
    for (int i = 0; i < *count; ++i) {
      // Several props are stacked 1.2 m apart so that they do not start at one and the same point:
      // a count of 3 at the default position gives heights 2.0, 3.2 and 4.4.
      const engine::Vector3 position = at + engine::Vector3(0.0f, 1.2f * static_cast<float>(i), 0.0f);
      // The callback takes its own copy of the ID because it may run after this step has returned.
      // For the same reason a failed spawn shows up in the log and does not fail the step.
      factory->CreateProp(id, position, engine::Quaternion(1, 0, 0, 0), nullptr)
          .Then([id](const engine::Task<InteractableObject*>& created) {
            if (created.IsFaulted()) {
              engine::log::Error("[SCRIPT] Spawning \"" + id + "\" failed: " + created.ErrorMessage());
              return;
            }
            engine::log::Info("[SCRIPT] Spawned \"" + created.Result()->gameObject().name() + "\"");
          });
    }
    return {};
  });
  // Shared by "markPlayer" and "expectPlayerMoved" and kept alive by their lambdas after this
  // function returns. It is empty until a mark succeeds, and a scene change does not reset it.
  auto mark = std::make_shared<std::optional<engine::Vector3>>();
  SessionScript::RegisterAction("markPlayer", [&engine, &scenes, mark](const Json&, ScriptHost&) -> Status {
    *mark = PlayerPosition(engine, scenes);
    // The mark has been overwritten by now, so a step that fails here also clears an earlier mark.
    if (!*mark) return Error{"the player controls nothing"};
    const engine::Vector3 at = **mark;
    engine::log::Infof("[SCRIPT] The player stands at ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z);
    return {};
  });
  // How far the player's entity went since "markPlayer"; with "alongView" only the part of the way
  // that led away from the main camera counts, which is where the W key walks.
  SessionScript::RegisterAction("expectPlayerMoved", [&engine, &scenes, mark](const Json& step, ScriptHost&) -> Status {
    if (!*mark) return Error{"no \"markPlayer\" step came first"};
    auto atLeast = Number(step.value("atLeast", Json(1.0)), "atLeast", 0, 1000);
    if (!atLeast) return Error{atLeast.error()};
    const std::optional<engine::Vector3> now = PlayerPosition(engine, scenes);
    if (!now) return Error{"the player controls nothing"};
    engine::Vector3 way = *now - **mark;
    // Height is left out, so falling or climbing does not count as walking: a way of (3, 1, 4) is
    // 5 m long.
    way.y = 0;
    float went = glm::length(way);
    if (step.value("alongView", false)) {
      engine::Camera* camera = engine::Camera::main();
      if (!camera) return Error{"there is no main camera to walk away from"};
      // The view is flattened and scaled to length 1 so that the camera's tilt does not shorten
      // the result. With a forward of (0, -0.6, 0.8) the direction is (0, 0, 1), and the way (3,
      // 1, 4) counts as 4 m. The result has a sign: walking towards the camera is negative and
      // fails even an "atLeast" of 0.
      engine::Vector3 forward = camera->transform().forward();
      forward.y = 0;
      if (glm::length(forward) < 1e-4f) return Error{"the main camera looks straight down"};
      went = glm::dot(way, glm::normalize(forward));
    }
    engine::log::Infof("[SCRIPT] The player went {:.2f} m", went);
    if (went < *atLeast) return Error{"the player went " + std::to_string(went) + " m, expected at least " + std::to_string(*atLeast)};
    return {};
  });
  SessionScript::RegisterAction("expectPlayerNear", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    if (!step.contains("point") || !step["point"].is_array() || step["point"].size() != 3)
      return Error{"\"point\" must be [x, y, z]"};
    engine::Vector3 point(0);
    for (int axis = 0; axis < 3; ++axis) {
      auto coordinate = Number(step["point"][axis], "point", -kFarthest, kFarthest);
      if (!coordinate) return Error{coordinate.error()};
      point[axis] = static_cast<float>(*coordinate);
    }
    auto within = Number(step.value("within", Json(1.0)), "within", 0, 1000);
    if (!within) return Error{within.error()};
    const std::optional<engine::Vector3> now = PlayerPosition(engine, scenes);
    if (!now) return Error{"the player controls nothing"};
    // Unlike "expectPlayerMoved", this distance includes height. From (0, 1, 7.5) to the point (0,
    // 0, 9) it is the root of 1 + 2.25, about 1.8 m, which passes a "within" of 2.
    const float away = glm::length(*now - point);
    engine::log::Infof("[SCRIPT] The player is {:.2f} m from the point", away);
    if (away > *within) return Error{"the player is " + std::to_string(away) + " m from the point, expected within " + std::to_string(*within)};
    return {};
  });
  SessionScript::RegisterAction("expectScene", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    engine::Scene* scene = engine.activeScene();
    if (!scene || scene->name() != name) return Error{"the active scene is \"" + (scene ? scene->name() : "") + "\", not \"" + name + "\""};
    engine::log::Info("[SCRIPT] In scene " + name);
    return {};
  });
  SessionScript::RegisterWait("waitForScene", [&engine](const Json& step) {
    engine::Scene* scene = engine.activeScene();
    // Having no active scene counts as not there yet, so the wait holds on in the middle of a
    // change of scenes.
    return scene && scene->name() == step.value("name", std::string());
  });
  // The entities alive in the scene, all of them or those of one name: "exactly" N, or "atLeast" N
  // (1 by default).
  SessionScript::RegisterAction("expectEntities", [&engine](const Json& step, ScriptHost&) -> Status {
    if (step.contains("name") && !step["name"].is_string()) return Error{"\"name\" must be a string"};
    const std::string name = step.value("name", std::string());
    int count = 0;
    // Entities already marked for destruction are left out, so one deleted just before this step
    // does not count even if it can still be found. A missing or empty name counts them all.
    for (InteractableObject* entity : engine.FindObjectsOfType<InteractableObject>())
      if (!entity->IsBeingDestroyed() && (name.empty() || entity->gameObject().name() == name)) ++count;
    const std::string what = name.empty() ? " entities in the scene" : " entities named \"" + name + "\"";
    // "exactly" takes precedence, and "atLeast" is then not read. To check that nothing is left,
    // use "exactly" 0, since "atLeast" 0 passes with every count.
    if (step.contains("exactly")) {
      auto exactly = WholeNumber(step["exactly"], "exactly", 0, std::numeric_limits<int>::max());
      if (!exactly) return Error{exactly.error()};
      if (count != *exactly) return Error{std::to_string(count) + what + ", expected " + std::to_string(*exactly)};
    } else {
      auto atLeast = WholeNumberOr(step, "atLeast", 1, 0, std::numeric_limits<int>::max());
      if (!atLeast) return Error{atLeast.error()};
      if (count < *atLeast) return Error{std::to_string(count) + what + ", expected at least " + std::to_string(*atLeast)};
    }
    engine::log::Info("[SCRIPT] " + std::to_string(count) + what);
    return {};
  });
}

}  // namespace bonebox::app
