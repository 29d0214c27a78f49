/*
 * Registers two checks that compare the running game with what a script step expects: one for the
 * vehicle the player drives, one for a car's damage. Each first finds its subject and fails if
 * there is none, then logs the state it sees, and only then compares the fields present in the
 * step. A field left out is not checked.
 */
#include "app/runtime/VehicleScriptActions.h"

#include <string>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/controllers/VehicleController.h"
#include "game/vehicles/deformation/VehicleDamageController.h"
#include "game/vehicles/guns/VehicleStaticGun.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

void RegisterVehicleScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("expectDriving", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    Player* player = PlayerOf(engine, scenes);
    // The cast gives null when the player controls nothing or something other than a vehicle, so
    // both cases end in the same error.
    auto* driving = player ? dynamic_cast<VehicleController*>(player->CurentInteractableController()) : nullptr;
    if (!driving) return Error{"the player drives no vehicle"};
    VehicleStaticGun* gun = driving->SelectedGun();
    const bool firing = gun && gun->Firing();
    PlayerCamera* camera = player->GetPlayerCamera();
    // Without a camera, or in a mode other than FPP, this is false and the view counts as
    // third-person.
    const bool firstPerson = camera && camera->CurentObserveSetup().Mode == ObserveMode::FPP;
    // Logged before the comparisons, so a failing step still leaves the full state in the log.
    engine::log::Infof("[SCRIPT] Driving: {} gun(s), {}, {}, {} view", driving->Guns().size(), firing ? "firing" : "not firing",
                       driving->IsAiming() ? "aiming" : "not aiming", firstPerson ? "first-person" : "third-person");
    // Types are checked first so that the get<bool>() calls below only meet booleans.
    for (const char* name : {"firing", "aiming"})
      if (step.contains(name) && !step[name].is_boolean()) return Error{std::string("\"") + name + "\" must be true or false"};
    if (step.contains("firing") && step["firing"].get<bool>() != firing)
      return Error{firing ? "the gun fires, expected it silent" : "the gun is silent, expected it firing"};
    if (step.contains("aiming") && step["aiming"].get<bool>() != driving->IsAiming())
      return Error{driving->IsAiming() ? "the view is on the gun, expected the car's" : "the view is the car's, expected the gun's"};
    if (step.contains("view")) {
      // A view that is not a string becomes empty and is rejected by the name check below.
      const std::string view = step["view"].is_string() ? step["view"].get<std::string>() : "";
      if (view != "firstPerson" && view != "thirdPerson")
        return Error{"\"view\" must be \"firstPerson\" or \"thirdPerson\", not \"" + view + "\""};
      // Only the two names get this far, so one comparison covers both: "thirdPerson" makes the
      // left side false, which differs from a first-person camera's true and fails.
      if ((view == "firstPerson") != firstPerson) return Error{"the camera is not in the " + view + " view"};
    }
    return {};
  });

  // Whether the car built from the car package's parts is dented and whether a repair runs.
  SessionScript::RegisterAction("expectCarShape", [&engine](const Json& step, ScriptHost&) -> Status {
    for (const char* name : {"dented", "repairing"})
      if (step.contains(name) && !step[name].is_boolean()) return Error{std::string("\"") + name + "\" must be true or false"};
    const auto controllers = engine.FindObjectsOfType<Korvel::VehicleDamageController>();
    if (controllers.empty()) return Error{"no car here has the car package's damage controller"};
    // With several such cars, only the first one listed is checked.
    Korvel::VehicleDamageController* car = controllers.front();
    bool dented = false;
    // One changed mesh is enough, and there is no threshold. A car under repair therefore still
    // counts as dented until its vertices equal the initial ones again.
    for (const DamageMeshData& entry : car->DamageableMeshes())
      if (entry.Mesh && entry.Verts != entry.InitialVerts) dented = true;
    engine::log::Infof("[SCRIPT] \"{}\" is {}{}", car->gameObject().name(), dented ? "dented" : "in shape",
                       car->IsRestoring() ? ", being repaired" : "");
    if (step.contains("dented") && step["dented"].get<bool>() != dented)
      return Error{dented ? "the car is dented, expected it in shape" : "the car is in shape, expected it dented"};
    if (step.contains("repairing") && step["repairing"].get<bool>() != car->IsRestoring())
      return Error{car->IsRestoring() ? "the car is being repaired, expected no repair" : "no repair runs, expected one"};
    return {};
  });
}

}  // namespace bonebox::app
