/*
 * Registers a script wait that holds once the object nearest to the player's detector has the name
 * given in the step. The whole chain from player to root object is looked up anew at each check.
 */
#include "app/runtime/DetectorScriptActions.h"

#include <string>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/core/services/IPlayer.h"
#include "game/player/Player.h"
#include "game/player/detection/PlayerDetector.h"

namespace bonebox::app {

using engine::Json;

// The wait keeps references to both arguments, so they must outlive it.
void RegisterDetectorScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterWait("waitForPlayerOffered", [&engine, &scenes](const Json& step) {
    Player* player = PlayerOf(engine, scenes);
    PlayerDetector* detector = player ? player->GetPlayerDetector() : nullptr;
    IInteractable* offered = detector ? detector->NearestObject() : nullptr;
    engine::Transform* root = offered ? offered->Root() : nullptr;
    const std::string name = step.value("name", std::string());
    // A missing link in the chain means "not yet" rather than an error. A step without a name
    // never holds.
    if (!root || name.empty() || root->gameObject().name() != name) return false;
    engine::log::Info("[SCRIPT] The player is offered \"" + name + "\"");
    return true;
  });
}

}  // namespace bonebox::app
