/*
 * Script steps that make characters strike and check what came of it: paint left on the target, a
 * character down or standing, and the pose of the player's hand. The strike steps find characters
 * by name, while the hand pose check starts from the player and follows what it controls. Each
 * check looks at the present state once and logs it before judging, so a failing session still
 * shows what was found. Time for a blow to land has to come from other steps in between.
 */
#include "app/runtime/CombatMovesScriptActions.h"

#include <algorithm>
#include <string>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/characters/handposing/HeldItemHandPoser.h"
#include "game/combat/melee/CharacterHitApplyer.h"
#include "game/combat/painting/DeformableSystem.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// The last part of an asset address: "Characters/Humanoid/HandPoses/GunGrip" is "GunGrip".
std::string ShortName(const std::string& address) {
  // An address without a slash comes back whole, and one ending in a slash gives an empty name.
  const size_t slash = address.rfind('/');
  return slash == std::string::npos ? address : address.substr(slash + 1);
}

// Only starts the move: success means that Punch or Kick was called, not that anything was hit.
Status CharacterAct(engine::Engine& engine, const Json& step) {
  const std::string name = step.value("name", std::string());
  RagdollCharacterController* character = CharacterNamed(engine, name);
  if (!character) return Error{"no character named \"" + name + "\""};
  const std::string act = step.value("act", std::string());
  if (act == "punch") character->Punch();
  else if (act == "kick") character->Kick();
  else return Error{"\"act\" must be \"punch\" or \"kick\", not \"" + act + "\""};
  engine::log::Info("[SCRIPT] \"" + name + "\" does a " + act);
  return {};
}

// The striker's blood decals must be among the last stamps on the target's skin.
Status ExpectStrikeDecal(engine::Engine& engine, const Json& step) {
  const std::string name = step.value("name", std::string()), by = step.value("by", std::string());
  RagdollCharacterController* target = CharacterNamed(engine, name);
  RagdollCharacterController* striker = CharacterNamed(engine, by);
  // Names the character that is missing; when both are, the target is the one reported.
  if (!target || !striker) return Error{"no character named \"" + (target ? by : name) + "\""};
  // The target needs a painted skin and the striker a hit applier; either may sit on a child
  // object. Without both there is nothing to compare, which is reported apart from a strike that
  // left no mark.
  auto* paint = target->gameObject().GetComponentInChildren<DeformableSystem>();
  engine::Paintable* skin = paint ? paint->BodyPaintable() : nullptr;
  auto* strike = striker->gameObject().GetComponentInChildren<CharacterHitApplyer>();
  if (!skin || !strike) return Error{"\"" + name + "\" cannot be painted or \"" + by + "\" cannot strike"};
  int stamps = 0, texels = 0;
  // Pairs each logged paint call with the striker's own decals by id, so stamps from other sources
  // are left out. Empty decal entries are skipped.
  for (const engine::PaintCall& call : skin->callLog())
    for (const auto& decal : strike->BloodDecals())
      if (decal && call.decalId == decal->GetInstanceID()) {
        ++stamps;
        texels += call.texels;
      }
  engine::log::Infof("[SCRIPT] \"{}\" carries {} stamp(s) of the strike of \"{}\" ({} texels)", name, stamps, by, texels);
  // Judged by texels, not by stamps, as a stamp can cover none. Three stamps of 0, 0 and 12 texels
  // pass with 12; two stamps of 0 fail although they were logged.
  if (texels == 0) return Error{"no strike decal of \"" + by + "\" painted on \"" + name + "\""};
  return {};
}

// The opposite of "expectOnItsFeet": both read IsBalanced, so for the same character at the same
// moment exactly one of them passes.
Status ExpectKnockedDown(engine::Engine& engine, const Json& step) {
  const std::string name = step.value("name", std::string());
  RagdollCharacterController* character = CharacterNamed(engine, name);
  if (!character) return Error{"no character named \"" + name + "\""};
  const bool down = !character->IsBalanced();
  engine::log::Info("[SCRIPT] \"" + name + "\" is " + (down ? "knocked down" : "on its feet"));
  if (!down) return Error{"\"" + name + "\" is still on its feet"};
  return {};
}

// Checks the pose by its short name and, if the step asks, the camera view as well. The pose is
// compared first, so a step wrong on both counts reports the pose.
Status ExpectHandPose(engine::Engine& engine, engine::SceneLoader& scenes, const Json& step) {
  Player* player = PlayerOf(engine, scenes);
  IInteractable* bound = player ? player->BindedInteractable() : nullptr;
  auto* character = bound ? bound->GetInteractive<RagdollCharacterController>() : nullptr;
  auto* poser = character ? character->gameObject().GetComponentInChildren<handposing::HeldItemHandPoser>() : nullptr;
  // A poser can only be found through a player, so past this line the player pointer is not null
  // and is used without another test.
  if (!poser) return Error{"the player controls no character whose hands take poses"};
  const HandPose* pose = poser->CurentPose();
  // An empty hand is reported as "no pose", and a step can expect just that by giving this text as
  // its "pose".
  const std::string held = pose ? ShortName(pose->address()) : "no pose";
  PlayerCamera* camera = player->GetPlayerCamera();
  // Any mode other than FPP, and also having no camera, counts as third person.
  const bool firstPerson = camera && camera->CurentObserveSetup().Mode == ObserveMode::FPP;
  engine::log::Info("[SCRIPT] The player's hand holds " + held + " in the " +
                    (firstPerson ? "first-person" : "third-person") + " view");
  const std::string expected = step.value("pose", std::string());
  if (held != expected) return Error{"the hand holds " + held + ", expected " + expected};
  if (step.contains("view")) {
    // A "view" that is not a string becomes empty text and is refused below, where get would have
    // thrown.
    const std::string view = step["view"].is_string() ? step["view"].get<std::string>() : "";
    if (view != "firstPerson" && view != "thirdPerson")
      return Error{"\"view\" must be \"firstPerson\" or \"thirdPerson\", not \"" + view + "\""};
    // Both sides are booleans: asking for "thirdPerson" gives false on the left, which agrees only
    // when the camera is not in first person.
    if ((view == "firstPerson") != firstPerson) return Error{"the camera is not in the " + view + " view"};
  }
  return {};
}

}  // namespace

// The lambdas hold the engine and the loader by reference, so both must outlive any run of these
// steps.
void RegisterCombatMovesScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("characterAct", [&engine](const Json& step, ScriptHost&) { return CharacterAct(engine, step); });
  SessionScript::RegisterAction("expectStrikeDecal",
                                [&engine](const Json& step, ScriptHost&) { return ExpectStrikeDecal(engine, step); });
  SessionScript::RegisterAction("expectKnockedDown",
                                [&engine](const Json& step, ScriptHost&) { return ExpectKnockedDown(engine, step); });
  SessionScript::RegisterAction("expectOnItsFeet", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    RagdollCharacterController* character = CharacterNamed(engine, name);
    if (!character) return Error{"no character named \"" + name + "\""};
    engine::log::Info("[SCRIPT] \"" + name + "\" is " + (character->IsBalanced() ? "on its feet" : "knocked down"));
    if (!character->IsBalanced()) return Error{"\"" + name + "\" is knocked down"};
    return {};
  });
  // The only step here that needs the loader, because the player is looked up through it instead
  // of by a name in the step.
  SessionScript::RegisterAction("expectHandPose", [&engine, &scenes](const Json& step, ScriptHost&) {
    return ExpectHandPose(engine, scenes, step);
  });
}

}  // namespace bonebox::app
