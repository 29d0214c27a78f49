#include "app/runtime/FightScriptActions.h"

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "game/characters/CharacterHandling.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kLongestHold = 60;

struct HeldButton {
  int button;
  double releaseAt;
  uint64_t pressedInFrame;
};

int MouseButtonNamed(const std::string& name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return -1;
}

RagdollCharacterController* PlayerCharacter(engine::Engine& engine, engine::SceneLoader& scenes) {
  engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
  IPlayer* player = scene ? scene->TryResolve<IPlayer>() : nullptr;
  IInteractable* bound = player ? player->BindedInteractable() : nullptr;
  return bound ? bound->GetInteractive<RagdollCharacterController>() : nullptr;
}

// The name of the entity the character holds, or "" with empty hands.
std::string HeldName(RagdollCharacterController& character) {
  const auto* handling = character.gameObject().GetComponent<CharacterHandling>();
  IGrabbable* held = handling ? handling->CurentGrabbable() : nullptr;
  auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(held);
  auto* entity = interactive ? dynamic_cast<InteractableObject*>(interactive->Interactable()) : nullptr;
  if (!held) return "";
  return entity ? entity->gameObject().name() : "(something)";
}

}  // namespace

void RegisterFightScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  auto held = std::make_shared<std::vector<HeldButton>>();
  engine.AddPhaseCallback(engine::FramePhase::EndOfFrame, [&engine, held] {
    if (held->empty()) return;
    const engine::TimeState& time = engine.time();
    engine::InputSystem& input = engine::InputSystem::Of(engine);
    std::erase_if(*held, [&](const HeldButton& b) {
      if (time.frameCount < b.pressedInFrame || time.realtimeSinceStartup < b.releaseAt) return false;
      input.QueueMouseButton(b.button, false);
      return true;
    });
  });
  SessionScript::RegisterAction("mouseButton", [&engine, held](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.contains("button") && step["button"].is_string() ? step["button"].get<std::string>() : "";
    const int button = MouseButtonNamed(name);
    if (button < 0) return Error{"\"button\" must be \"left\", \"right\" or \"middle\", not \"" + name + "\""};
    double hold = 0;
    if (step.contains("hold")) {
      auto seconds = Number(step["hold"], "hold", 0, kLongestHold);
      if (!seconds) return Error{seconds.error()};
      hold = *seconds;
    }
    const engine::TimeState& time = engine.time();
    engine::InputSystem::Of(engine).QueueMouseButton(button, true);
    // The press is dispatched in the next frame's input phase; the release comes after it.
    held->push_back({button, time.realtimeSinceStartup + hold, time.frameCount + 1});
    engine::log::Info("[SCRIPT] Mouse button " + name + (hold > 0 ? " held " + std::to_string(hold) + " s" : ""));
    return {};
  });
  SessionScript::RegisterAction("expectPlayerHolds", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    if (!step.contains("name") || !step["name"].is_string()) return Error{"\"name\" must be a text"};
    const std::string wanted = step["name"].get<std::string>();
    RagdollCharacterController* character = PlayerCharacter(engine, scenes);
    if (!character) return Error{"the player controls no character"};
    const std::string holds = HeldName(*character);
    engine::log::Info("[SCRIPT] The player's character holds " + (holds.empty() ? std::string("nothing") : holds));
    if (wanted.empty() ? !holds.empty() : holds.find(wanted) == std::string::npos)
      return Error{"the player's character holds " + (holds.empty() ? std::string("nothing") : "\"" + holds + "\"") +
                   ", expected " + (wanted.empty() ? std::string("nothing") : "\"" + wanted + "\"")};
    return {};
  });
}

}  // namespace bonebox::app
