/*
 * Works the 3D sandbox by calling its tools directly and checks the results in the registry, the
 * camera, the ads and the catalogue. A spawn takes several steps in order: activate the spawner,
 * choose a record, point the camera, then spawn; welding and deleting likewise need their own tool
 * active. Scene objects are looked up anew at each step through the active scene's container,
 * while the catalogue and the asset store come from the container passed in. Only the icon studio
 * is kept between steps.
 */
#include "app/runtime/SandboxScriptActions.h"

#include <limits>
#include <memory>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/sandbox/ui/EntityIconStudio.h"
#include "game/telemetry/ads/PlaceholderAdWindow.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "game/sandbox/connections/EntitiesWelder.h"
#include "game/sandbox/connections/PhysicalConnection.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/DestroyerTool.h"
#include "game/sandbox/tools/SpawnerTool.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kFarthest = 100000;

// An entry can stay in the registry with no entity behind its handle any more; only those that
// still yield one are counted.
size_t LiveCount(const std::vector<RuntimeLocationData::Entry>& registry) {
  size_t count = 0;
  for (const auto& entry : registry)
    if (entry.entity.Get()) ++count;
  return count;
}

// Searches depth first and returns the first match, so a match deep under an early child comes
// before one directly under a later child. The root's own name is not tested, and null means that
// nothing below it matched.
engine::GameObject* FindBelow(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindBelow(child->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

void RegisterSandboxScriptActions(engine::Engine& engine, engine::SceneLoader& scenes, engine::DiContainer& container) {
  // Gives null both when the active scene has no container and when that container has no sandbox,
  // so the steps need a single test.
  auto sandboxOf = [&engine, &scenes]() -> Sandbox* {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    return scene ? scene->TryResolve<Sandbox>() : nullptr;
  };
  SessionScript::RegisterAction("sandboxMode", [sandboxOf](const Json& step, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    if (!sandbox) return Error{"the current scene has no sandbox"};
    const std::string mode = step.value("mode", std::string());
    if (mode == "sandbox") {
      sandbox->ActivateSandboxMode();
      // The switch is read back instead of being assumed, so a request that the sandbox did not
      // carry out fails the script here and not at some later step.
      if (!sandbox->InSandboxMode()) return Error{"the sandbox mode did not start"};
    } else if (mode == "character") {
      sandbox->ActivateCharacterMode();
      if (sandbox->InSandboxMode()) return Error{"the player is still on the sandbox camera"};
    } else {
      return Error{"\"mode\" must be \"sandbox\" or \"character\""};
    }
    engine::log::Info("[SCRIPT] Sandbox: " + mode + " mode");
    return {};
  });
  SessionScript::RegisterAction("sandboxTool", [sandboxOf](const Json& step, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    if (!sandbox) return Error{"the current scene has no sandbox"};
    const std::string name = step.value("tool", std::string());
    // Stays null for an unknown name as well as for a tool this sandbox does not have, and both
    // end in the same error before anything is activated.
    SandboxTool* tool = nullptr;
    if (name == "spawner") tool = sandbox->GetSandboxToolByType<SpawnerTool>();
    if (name == "destroyer") tool = sandbox->GetSandboxToolByType<DestroyerTool>();
    if (name == "welder") tool = sandbox->GetSandboxToolByType<EntitiesWelder>();
    if (!tool) return Error{"no sandbox tool \"" + name + "\""};
    sandbox->ActivateSandboxTool(tool);
    return {};
  });
  SessionScript::RegisterAction("sandboxLook", [sandboxOf](const Json& step, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    engine::Transform* eye = sandbox && sandbox->Player() ? sandbox->Player()->CameraRoot() : nullptr;
    if (!eye) return Error{"the sandbox has no camera to point"};
    // Both points are read before the camera is touched, so a bad "to" leaves it where it was. The
    // view direction is the difference of the two: from (0, 2, 0) to (0, 2, 5) it looks along (0,
    // 0, 5).
    auto from = ScriptVector(step, "from", kFarthest);
    if (!from) return Error{from.error()};
    auto to = ScriptVector(step, "to", kFarthest);
    if (!to) return Error{to.error()};
    eye->SetPosition(*from);
    eye->SetRotation(engine::math::LookRotation(*to - *from));
    return {};
  });
  SessionScript::RegisterAction("sandboxChoose", [sandboxOf, &container](const Json& step, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    SpawnerTool* spawner = sandbox ? sandbox->GetSandboxToolByType<SpawnerTool>() : nullptr;
    auto* catalogue = container.TryResolve<IStaticDataService>();
    if (!spawner || !catalogue) return Error{"the current scene has no spawner"};
    ResourceEntity* record = catalogue->GetEntityData(step.value("id", std::string()));
    if (!record) return Error{"no catalogue record " + step.dump()};
    // This only sets what will be spawned. It does not activate the spawner, which "sandboxSpawn"
    // insists on, so a "sandboxTool" step is needed as well.
    spawner->SetSpawningResource(record);
    return {};
  });
  SessionScript::RegisterAction("sandboxSpawn", [sandboxOf](const Json&, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    SpawnerTool* spawner = sandbox ? sandbox->GetSandboxToolByType<SpawnerTool>() : nullptr;
    if (!spawner || !spawner->IsActive()) return Error{"the spawner is not active"};
    // The preview marks the place for the new entity, so without one there is nowhere to spawn.
    if (!spawner->EntityView()) return Error{"the spawner has no preview to spawn at"};
    // The name is copied now because the callback may run later, when another record may have been
    // chosen.
    const std::string name = spawner->SpawningResource()->ResourceName();
    spawner->SpawnOnPlace().Then([name](const engine::Task<InteractableObject*>& created) {
      // The fault is tested before the result is read. A task can also finish without a fault and
      // still carry no object, which is logged as an error of its own. Neither case fails the
      // step, which may have ended long before.
      if (created.IsFaulted()) {
        engine::log::Error("[SCRIPT] Spawning \"" + name + "\" failed: " + created.ErrorMessage());
      } else if (!created.Result()) {
        engine::log::Error("[SCRIPT] \"" + name + "\" was not spawned");
      } else {
        engine::log::Info("[SCRIPT] Spawned \"" + name + "\" with the spawner");
      }
    });
    return {};
  });
  SessionScript::RegisterAction("sandboxWeld", [sandboxOf](const Json&, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    EntitiesWelder* welder = sandbox ? sandbox->GetSandboxToolByType<EntitiesWelder>() : nullptr;
    if (!welder || !welder->IsActive()) return Error{"the welder is not active"};
    // The step succeeds once Weld has been called, whatever came of it. To learn whether a joint
    // was made, check "connections" with "expectRegistry".
    welder->Weld();
    return {};
  });
  SessionScript::RegisterAction("sandboxDelete", [sandboxOf](const Json&, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    DestroyerTool* destroyer = sandbox ? sandbox->GetSandboxToolByType<DestroyerTool>() : nullptr;
    if (!destroyer || !destroyer->IsActive()) return Error{"the destroyer is not active"};
    InteractableObject* aimed = destroyer->LastCatchedInteractive();
    if (!aimed) return Error{"the destroyer aims at nothing"};
    // Copied before Destroy, because the object may no longer be usable when the messages below
    // are built.
    const std::string name = aimed->gameObject().name();
    if (!destroyer->Destroy()) return Error{"the destroyer refused \"" + name + "\""};
    engine::log::Info("[SCRIPT] Deleted \"" + name + "\"");
    return {};
  });
  SessionScript::RegisterAction("expectRegistry", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    auto* registry = scene ? scene->TryResolve<RuntimeLocationData>() : nullptr;
    if (!registry) return Error{"the current scene has no location registry"};
    size_t connections = 0;
    // Connections are not taken from the registry: they are counted among the scene's objects, and
    // those not connected at the moment are left out.
    for (PhysicalConnection* connection : engine.FindObjectsOfType<PhysicalConnection>())
      if (connection->IsConnected()) ++connections;
    const std::pair<const char*, size_t> counts[] = {{"entities", LiveCount(registry->Entities())},
                                                     {"characters", LiveCount(registry->Characters())},
                                                     {"vehicles", LiveCount(registry->Vehicles())},
                                                     {"connections", connections}};
    std::string seen;
    // Only the counts named in the step are compared, yet all of them go into the summary, such as
    // "entities 3, characters 1, vehicles 0, connections 2". The first mismatch ends the step, so
    // the summary is logged only when every comparison held.
    for (const auto& [name, count] : counts) {
      seen += std::string(seen.empty() ? "" : ", ") + name + " " + std::to_string(count);
      if (!step.contains(name)) continue;
      auto expected = WholeNumber(step[name], name, 0, std::numeric_limits<int>::max());
      if (!expected) return Error{expected.error()};
      // The cast loses nothing, since the expected number was limited to zero or more above.
      if (count != static_cast<size_t>(*expected))
        return Error{std::string("the registry holds ") + std::to_string(count) + " " + name + ", expected " + std::to_string(*expected)};
    }
    engine::log::Info("[SCRIPT] Registry: " + seen);
    return {};
  });
  SessionScript::RegisterAction("expectSandboxView", [sandboxOf](const Json& step, ScriptHost&) -> Status {
    Sandbox* sandbox = sandboxOf();
    engine::Camera* camera = engine::Camera::main();
    if (!sandbox || !camera) return Error{"the current scene has no sandbox or no main camera"};
    const bool expected = step.value("sandbox", true);
    // Only the direct parent is compared, so a main camera placed deeper below the sandbox
    // camera's root would count as not riding on it.
    const bool riding = camera->transform().parent() == sandbox->SandboxCamera()->Root();
    if (riding != expected)
      return Error{std::string("the main camera is ") + (riding ? "" : "not ") + "on the sandbox camera"};
    return {};
  });
  SessionScript::RegisterWait("waitForAdCloseable", [&engine](const Json&) {
    // One ad that has finished its countdown is enough. With no ad on screen the loop finds
    // nothing and the wait goes on, so the step can be placed before the ad appears.
    for (PlaceholderAdWindow* ad : engine.FindObjectsOfType<PlaceholderAdWindow>())
      if (ad->secondsLeft() <= 0) return true;
    return false;
  });
  SessionScript::RegisterAction("closeAd", [&engine](const Json&, ScriptHost&) -> Status {
    const auto ads = engine.FindObjectsOfType<PlaceholderAdWindow>();
    if (ads.empty()) return Error{"no ad is on screen"};
    // Only the first ad found is handled; a second one would need a step of its own.
    PlaceholderAdWindow* ad = ads.front();
    if (ad->secondsLeft() > 0) return Error{"the ad still counts down " + std::to_string(ad->secondsLeft()) + " s"};
    engine::GameObject* close = FindBelow(ad->gameObject(), "CloseButton");
    auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
    // The click goes through the event system, not straight to the button's handler, so a button
    // that does not accept it fails the step as it would fail a player.
    if (!button || !engine::EventSystem::Of(engine).SimulateClick(*button)) return Error{"the ad's close button did not take the click"};
    engine::log::Info("[SCRIPT] Closed the ad");
    return {};
  });
  SessionScript::RegisterAction("expectUnlock", [&container](const Json& step, ScriptHost&) -> Status {
    auto* catalogue = container.TryResolve<IStaticDataService>();
    ResourceEntity* record = catalogue ? catalogue->GetEntityData(step.value("id", std::string())) : nullptr;
    if (!record) return Error{"no catalogue record " + step.dump()};
    SalableEntity* entry = nullptr;
    // Records are matched by identity, not by name. The loop does not stop at a match, so if
    // several entries refer to the same record, the last one is used. The catalogue needs no
    // further test here, because a record could only come from it.
    for (SalableEntity* candidate : catalogue->GetAllSalableEntities())
      if (candidate->GetSalableResourceEntity() == record) entry = candidate;
    if (!entry) return Error{"\"" + record->ResourceName() + "\" has no unlock record"};
    // Left out, "progress" means 0 and "unlocked" means false, so a step with just an "id" checks
    // that no progress has been made and the record is still locked. Progress has to match
    // exactly: 3 does not satisfy an expected 2.
    auto progress = WholeNumber(step.value("progress", Json(0)), "progress", 0, std::numeric_limits<int>::max());
    if (!progress) return Error{progress.error()};
    if (entry->CurentState() != *progress)
      return Error{"the unlock progress is " + std::to_string(entry->CurentState()) + ", expected " + std::to_string(*progress)};
    const bool unlocked = record->Status() == EntityStatus::Unlocked;
    if (unlocked != step.value("unlocked", false))
      return Error{"\"" + record->ResourceName() + "\" is " + (unlocked ? "unlocked" : "not unlocked")};
    engine::log::Info("[SCRIPT] Unlock progress " + std::to_string(entry->CurentState()) + "/" + std::to_string(entry->Price));
    return {};
  });
  // One studio for the session: placing and shooting are steps of their own so that frames pass
  // between them.
  auto studio = std::make_shared<EntityIconStudio>();
  SessionScript::RegisterAction("renderEntityIcons", [&engine, &scenes, &container, studio](const Json& step, ScriptHost&) -> Status {
    auto* catalogue = container.TryResolve<IStaticDataService>();
    auto* store = container.TryResolve<engine::AssetStore>();
    if (!catalogue || !store) return Error{"no catalogue or asset store"};
    const std::string phase = step.value("phase", std::string());
    // Placing returns the studio's own status and ends here, so "size" has no effect in this
    // phase. The icons are written only by a later "shoot" step, which uses the same studio
    // object.
    if (phase == "place") return studio->Place(*store, scenes.ContainerOf(engine.activeScene()), catalogue->GetAllEntitiesData());
    if (phase != "shoot") return Error{"\"phase\" must be \"place\" or \"shoot\""};
    // The size is checked before Shoot is called, so a value outside 16 to 1024 writes no icons;
    // without one, 128 is used.
    auto size = WholeNumber(step.value("size", Json(128)), "size", 16, 1024);
    if (!size) return Error{size.error()};
    auto written = studio->Shoot(store->contentRoot() / "Icons" / "Entities", *size);
    if (!written) return Error{written.error()};
    engine::log::Info("[SCRIPT] Wrote " + std::to_string(*written) + " entity icons");
    return {};
  });
}

}  // namespace bonebox::app
