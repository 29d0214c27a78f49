#include "app/runtime/VehicleScriptActions.h"

#include <string>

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
#include "game/vehicles/guns/VehicleStaticGun.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

void RegisterVehicleScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("expectDriving", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    auto* player = dynamic_cast<Player*>(scene ? scene->TryResolve<IPlayer>() : nullptr);
    auto* driving = player ? dynamic_cast<VehicleController*>(player->CurentInteractableController()) : nullptr;
    if (!driving) return Error{"the player drives no vehicle"};
    VehicleStaticGun* gun = driving->SelectedGun();
    const bool firing = gun && gun->Firing();
    PlayerCamera* camera = player->GetPlayerCamera();
    const bool firstPerson = camera && camera->CurentObserveSetup().Mode == ObserveMode::FPP;
    engine::log::Infof("[SCRIPT] Driving: {} gun(s), {}, {}, {} view", driving->Guns().size(), firing ? "firing" : "not firing",
                       driving->IsAiming() ? "aiming" : "not aiming", firstPerson ? "first-person" : "third-person");
    for (const char* name : {"firing", "aiming"})
      if (step.contains(name) && !step[name].is_boolean()) return Error{std::string("\"") + name + "\" must be true or false"};
    if (step.contains("firing") && step["firing"].get<bool>() != firing)
      return Error{firing ? "the gun fires, expected it silent" : "the gun is silent, expected it firing"};
    if (step.contains("aiming") && step["aiming"].get<bool>() != driving->IsAiming())
      return Error{driving->IsAiming() ? "the view is on the gun, expected the car's" : "the view is the car's, expected the gun's"};
    if (step.contains("view")) {
      const std::string view = step["view"].is_string() ? step["view"].get<std::string>() : "";
      if (view != "firstPerson" && view != "thirdPerson")
        return Error{"\"view\" must be \"firstPerson\" or \"thirdPerson\", not \"" + view + "\""};
      if ((view == "firstPerson") != firstPerson) return Error{"the camera is not in the " + view + " view"};
    }
    return {};
  });
}

}  // namespace bonebox::app
