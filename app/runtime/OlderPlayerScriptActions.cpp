/*
 * Registers three session-script steps that test the older player rig. One step stores the
 * controlled character's position in a slot that it shares with a second step, which later
 * measures the distance from it, so the marking step has to run first. The camera step stands
 * alone: it compares the rig's mode, the follow camera's place and the cameras that draw. A step
 * passes by returning an empty Status and fails by returning an Error with the reason.
 */
#include "app/runtime/OlderPlayerScriptActions.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/player/legacy/OldPlayer.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kFarthest = 100000;

// The walk starts at the child itself, so a root counts as being under itself; a null child gives
// false.
bool IsUnder(const engine::Transform* child, const engine::Transform* root) {
  for (const engine::Transform* t = child; t; t = t->parent())
    if (t == root) return true;
  return false;
}

std::string Text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

void RegisterOlderPlayerScriptActions(engine::Engine& engine) {
  // Both lambdas hold this pointer, which keeps the slot alive after the function returns.
  auto mark = std::make_shared<std::optional<engine::Vector3>>();
  SessionScript::RegisterAction("markOldPlayer", [&engine, mark](const Json&, ScriptHost&) -> Status {
    legacy::OldPlayer* player = BoundOldPlayer(engine);
    if (!player) return Error{"no older player object controls anything"};
    *mark = PositionOf(player->BindedInteractable());
    // The slot is assigned before this test, so a mark without a position also clears an earlier
    // mark.
    if (!*mark) return Error{"the older player's entity has no position"};
    return {};
  });
  SessionScript::RegisterAction("expectOldPlayerMoved", [&engine, mark](const Json& step, ScriptHost&) -> Status {
    auto atLeast = Number(step.value("atLeast", Json(1.0)), "atLeast", 0, kFarthest);
    if (!atLeast) return Error{atLeast.error()};
    if (!*mark) return Error{"markOldPlayer must come first"};
    legacy::OldPlayer* player = BoundOldPlayer(engine);
    std::optional<engine::Vector3> now = player ? PositionOf(player->BindedInteractable()) : std::nullopt;
    if (!now) return Error{"no older player object controls anything"};
    // This is the straight line between two points, height included, not the path walked: 3 m out
    // and 3 m back gives 0.
    const float moved = glm::length(*now - **mark);
    if (moved < *atLeast) return Error{"the older player's character moved " + Text(moved) + " m, less than " + Text(static_cast<float>(*atLeast))};
    engine::log::Info("[SCRIPT] The older player's character moved " + Text(moved) + " m");
    return {};
  });
  SessionScript::RegisterAction("expectOldRigCamera", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string mode = step.value("mode", std::string());
    if (mode != "FPP" && mode != "TPP") return Error{"\"mode\" must be \"FPP\" or \"TPP\""};
    auto within = Number(step.value("within", Json(0.05)), "within", 0, kFarthest);
    if (!within) return Error{within.error()};
    legacy::OldPlayer* player = BoundOldPlayer(engine);
    legacy::PlayerCamera* camera = player ? player->Camera() : nullptr;
    if (!camera) return Error{"no older player object with a follow camera controls anything"};
    const bool fpp = mode == "FPP";
    // The player's mode and the camera's own flag must both agree with the step; one of them
    // lagging behind the other fails it.
    if ((player->CurentCameraMode() == ObserveMode::FPP) != fpp || camera->FPPmode != fpp)
      return Error{"the older rig is not in " + mode};
    engine::Transform* target = fpp ? camera->FPPTarget() : camera->TPPTarget();
    engine::Transform* root = player->BindedInteractable()->Root();
    // Without this check a camera sitting exactly on a target of some other entity would pass the
    // distance test below.
    if (!target || !IsUnder(target, root)) return Error{"the " + mode + " target is not on the controlled entity"};
    const float off = glm::length(camera->transform().position() - target->position());
    if (off > *within) return Error{"the follow camera is " + Text(off) + " m off its " + mode + " target"};
    legacy::PlayerController* controller = player->CurentController();
    engine::Camera* drawing = controller ? controller->Camera() : nullptr;
    if (!drawing || !drawing->isActiveAndEnabled()) return Error{"the " + mode + " camera does not draw"};
    // Cameras outside the player's own hierarchy are left out, so other cameras in the scene do
    // not fail the step.
    for (engine::Camera* other : engine.FindObjectsOfType<engine::Camera>())
      if (other != drawing && other->isActiveAndEnabled() && IsUnder(&other->transform(), &player->transform()))
        return Error{"another camera of the older rig draws beside the " + mode + " one"};
    engine::log::Info("[SCRIPT] The follow camera is on its " + mode + " target, " + Text(off) + " m off");
    return {};
  });
}

}  // namespace bonebox::app
