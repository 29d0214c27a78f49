/*
 * Registers the script steps that put a vehicle into the location, clear it, change the
 * application's focus and compare the location with one of its saves. Each action keeps references
 * to the engine, the scene loader or the container, so those must outlive the registered actions.
 * The checks read the stored side through ReadSave, and expectRestored takes the live side from
 * the active scene's registry and compares the two list by list. A step fails by returning an
 * Error, and an empty Status means success.
 */
#include "app/runtime/SaveScriptActions.h"

#include <optional>
#include <string>
#include <vector>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/registry/RuntimeLocationData.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Limit handed to ScriptVector when it reads the position of a vehicle to spawn.
constexpr double kFarthest = 100000;

// The named save of the current location, read (with its backup's fallback).
engine::Result<LocationSaveData> ReadSave(engine::DiContainer& container, const Json& step) {
  auto* locations = container.TryResolve<LocationsService>();
  auto* files = container.TryResolve<IFileManagementService>();
  if (!locations || !files) return Error{"the game's services are not running"};
  const LocationEntity* location = locations->CurrentLocation();
  if (!location) return Error{"there is no current location"};
  const std::string name = step.value("name", std::string("AUTOSAVE"));
  // Names are compared exactly, including case, and the first match in the order of the listing is
  // the one that is read.
  for (const LocationSaveFile& save : files->GetLocationSaveFiles(location->ID()))
    if (save.SaveName() == name) return save.GetLocationSaveData();
  return Error{"the location " + location->ID() + " has no save \"" + name + "\""};
}

// The registry is resolved from the active scene's container, not from the container given at
// registration, and is looked up anew for each step because the active scene can change between
// steps. The result is null when the scene has no container or no registry.
RuntimeLocationData* Registry(engine::Engine& engine, engine::SceneLoader& scenes) {
  engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
  return scene ? scene->TryResolve<RuntimeLocationData>() : nullptr;
}

// Compares two lists pairwise by index, so order counts: props saved as A, B and found live as B,
// A fail at index 0. Works for a record type with a ResourceID and a Position.
template <class Record>
Status SameRecords(const char* kind, const std::vector<Record>& saved, const std::vector<Record>& live, double tolerance) {
  // The sizes must be checked first, because the loop below indexes the live list with the saved
  // list's length.
  if (saved.size() != live.size())
    return Error{std::string("the location holds ") + std::to_string(live.size()) + " " + kind + ", the save " +
                 std::to_string(saved.size())};
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i].ResourceID != live[i].ResourceID)
      return Error{std::string(kind) + " " + std::to_string(i) + " is \"" + live[i].ResourceID + "\", saved as \"" +
                   saved[i].ResourceID + "\""};
    const float off = glm::distance(saved[i].Position, live[i].Position);
    // A distance equal to the tolerance still passes: with 0.5, a prop 0.5 m away is accepted and
    // one 0.6 m away is reported.
    if (off > tolerance)
      return Error{std::string(kind) + " " + std::to_string(i) + " (\"" + live[i].ResourceID + "\") is " +
                   std::to_string(off) + " m from its saved place"};
  }
  return {};
}

}  // namespace

void RegisterSaveScriptActions(engine::Engine& engine, engine::SceneLoader& scenes, engine::DiContainer& container) {
  SessionScript::RegisterAction("spawnVehicle", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    // The factory belongs to the current scene, so it too is resolved at the moment the step runs.
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    auto* factory = scene ? scene->TryResolve<EntitiesFactory>() : nullptr;
    if (!factory) return Error{"the current scene has no entities factory"};
    const std::string id = step.value("id", std::string());
    const std::string driver = step.value("driver", std::string());
    engine::Vector3 at(0.0f, 1.0f, 4.0f);
    if (step.contains("position")) {
      auto position = ScriptVector(step, "position", kFarthest);
      if (!position) return Error{position.error()};
      at = *position;
    }
    // The step succeeds once creation has been requested. A failure of the task itself is only
    // logged, so a script that depends on the vehicle has to check for it in a later step. The
    // callback takes the ID by value because it may run after this lambda has returned and its
    // locals are gone.
    factory->CreateVehicle(id, at, engine::Quaternion(1, 0, 0, 0), driver, nullptr)
        .Then([id](const engine::Task<InteractableObject*>& created) {
          if (created.IsFaulted())
            engine::log::Error("[SCRIPT] Spawning the vehicle \"" + id + "\" failed: " + created.ErrorMessage());
          else
            engine::log::Info("[SCRIPT] Spawned the vehicle \"" + created.Result()->gameObject().name() + "\"");
        });
    return {};
  });
  SessionScript::RegisterAction("clearLocation", [&container](const Json&, ScriptHost&) -> Status {
    auto* locations = container.TryResolve<LocationsService>();
    if (!locations) return Error{"the game's services are not running"};
    locations->ClearLocation();
    engine::log::Info("[SCRIPT] Location cleared");
    return {};
  });
  SessionScript::RegisterAction("focus", [&engine](const Json& step, ScriptHost&) -> Status {
    // There is no default here: a missing value, a number or the string "false" is rejected, so a
    // mistyped step cannot change the focus.
    if (!step.contains("has") || !step["has"].is_boolean()) return Error{"\"has\" must be true or false"};
    engine.SetApplicationFocus(step["has"].get<bool>());
    engine::log::Info(std::string("[SCRIPT] Application focus ") + (step["has"].get<bool>() ? "gained" : "lost"));
    return {};
  });
  SessionScript::RegisterAction("expectSave", [&container](const Json& step, ScriptHost&) -> Status {
    auto save = ReadSave(container, step);
    if (!save) return Error{save.error()};
    // Each name serves both as the key looked up in the step and as the word used in the messages,
    // so renaming one changes the script format.
    const std::pair<const char*, std::size_t> counts[] = {{"props", save->InteractableObjectsSaveDatas.size()},
                                                          {"characters", save->CharacterSaveDatas.size()},
                                                          {"vehicles", save->VehicleSaveData.size()},
                                                          {"connections", save->PhysicalConnectionsSaveData.size()}};
    std::string seen;
    for (const auto& [name, count] : counts) {
      seen += std::string(seen.empty() ? "" : ", ") + name + " " + std::to_string(count);
      // A count the step leaves out is not checked, but it has already been added to the text for
      // the log. A step with only "props": 2 can thus log "props 2, characters 1, vehicles 0,
      // connections 0".
      if (!step.contains(name)) continue;
      // The lower bound of 0 matters for the cast below, where a negative number would turn into a
      // huge unsigned one.
      auto expected = WholeNumber(step[name], name, 0, 1000000);
      if (!expected) return Error{expected.error()};
      if (count != static_cast<std::size_t>(*expected))
        return Error{std::string("the save holds ") + std::to_string(count) + " " + name + ", expected " +
                     std::to_string(*expected)};
    }
    engine::log::Info("[SCRIPT] Save: " + seen);
    return {};
  });
  SessionScript::RegisterAction("expectNoSave", [&container](const Json& step, ScriptHost&) -> Status {
    if (ReadSave(container, step)) return Error{"the save \"" + step.value("name", std::string("AUTOSAVE")) + "\" exists"};
    return {};
  });
  SessionScript::RegisterAction("expectRestored", [&engine, &scenes, &container](const Json& step, ScriptHost&) -> Status {
    auto save = ReadSave(container, step);
    if (!save) return Error{save.error()};
    RuntimeLocationData* registry = Registry(engine, scenes);
    if (!registry) return Error{"the current scene has no location registry"};
    double tolerance = 0.5;
    if (step.contains("tolerance")) {
      auto value = Number(step["tolerance"], "tolerance", 0, 1000);
      if (!value) return Error{value.error()};
      tolerance = *value;
    }
    // The registry describes the live location in the same structure a save uses, so the lists can
    // be compared directly. It is taken once, so that all the checks below look at the same
    // moment.
    const LocationSaveData live = registry->GetSaveLocationData();
    if (Status same = SameRecords("props", save->InteractableObjectsSaveDatas, live.InteractableObjectsSaveDatas, tolerance); !same)
      return same;
    if (Status same = SameRecords("characters", save->CharacterSaveDatas, live.CharacterSaveDatas, tolerance); !same)
      return same;
    if (Status same = SameRecords("vehicles", save->VehicleSaveData, live.VehicleSaveData, tolerance); !same) return same;
    // Indexing both lists with one counter relies on SameRecords having already found them equal
    // in length; the vehicle loop below depends on this too. Keep these loops after those checks.
    for (std::size_t i = 0; i < save->CharacterSaveDatas.size(); ++i)
      if (save->CharacterSaveDatas[i].GrabbedInteractableID != live.CharacterSaveDatas[i].GrabbedInteractableID ||
          save->CharacterSaveDatas[i].isDead != live.CharacterSaveDatas[i].isDead)
        return Error{"character " + std::to_string(i) + " does not hold what it held or is not as dead as it was"};
    for (std::size_t i = 0; i < save->VehicleSaveData.size(); ++i)
      if (save->VehicleSaveData[i].DriverResourceID != live.VehicleSaveData[i].DriverResourceID)
        return Error{"vehicle " + std::to_string(i) + " has the driver \"" + live.VehicleSaveData[i].DriverResourceID +
                     "\", saved with \"" + save->VehicleSaveData[i].DriverResourceID + "\""};
    // Connections are compared by number only, not by what they join or where.
    if (save->PhysicalConnectionsSaveData.size() != live.PhysicalConnectionsSaveData.size())
      return Error{"the location holds " + std::to_string(live.PhysicalConnectionsSaveData.size()) +
                   " connections, the save " + std::to_string(save->PhysicalConnectionsSaveData.size())};
    engine::log::Info("[SCRIPT] The location matches its save");
    return {};
  });
}

}  // namespace bonebox::app
