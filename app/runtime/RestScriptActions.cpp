/*
 * Knocks a ragdoll character over with a push on its pelvis, then follows its falls and get-ups
 * with two counters fed by the balance events. The three steps share one map of watches keyed by
 * character name: "knockDown" creates or resets an entry, while the wait and the check only read
 * it, so both need an earlier knock of that name. The check also compares the body's place with
 * its capsule and, if asked, the get-up clip.
 */
#include <cmath>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/RestScriptActions.h"

#include <map>
#include <memory>
#include <string>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;
using engine::Vector3;

namespace {

// A blow to the pelvis along the character's facing: forwards it lands on its front, backwards
// on its back (a push of this size topples the humanoid without throwing it).
constexpr float kKnockUnpin = 1e5f;
constexpr float kFrontPush = 60;
constexpr float kBackPush = -70;

// What a character's balance did since it was last knocked down by a script.
struct Watch {
  int losses = 0;
  int regains = 0;
  engine::ScopedSubscription<> lost;
  engine::ScopedSubscription<> regained;
};
using Watches = std::map<std::string, Watch>;

// The capsule that walks and collides for the body stands under it.
Status CapsuleUnderTheBody(RagdollCharacterController& character, const std::string& name) {
  // Only x and z count, so a difference in height does not matter: an offset of (0.06, 0.9, 0.08)
  // is 0.1 m sideways and exceeds the 0.05 m limit. A character lacking an animator root or a
  // driver passes, as there is nothing to compare.
  if (engine::Transform* animated = character.AnimatorRoot(); animated && character.Driver()) {
    const engine::Vector3 apart = animated->position() - character.Driver()->position();
    const float sideways = std::hypot(apart.x, apart.z);
    if (sideways > 0.05f) return Error{"\"" + name + "\" stands " + std::to_string(sideways) + " m beside its capsule"};
  }
  return {};
}

// The callbacks keep a reference to the watch, so it must stay at one address; entries of a
// std::map do, even when others are added. Starting again for the same name zeroes both counters
// and replaces both subscriptions.
void StartWatching(Watch& watch, engine::BehaviourPuppet& balance, const std::string& name) {
  watch.losses = watch.regains = 0;
  watch.lost = engine::ScopedSubscription<>(balance.onLoseBalance, [&watch, name] {
    ++watch.losses;
    engine::log::Info("[SCRIPT] \"" + name + "\" lost its balance");
  });
  // The handle is tested before the clip is read; if it yields null, the get-up still counts and
  // is logged with an empty clip name.
  engine::Handle<engine::BehaviourPuppet> handle(&balance);
  watch.regained = engine::ScopedSubscription<>(balance.onRegainBalance, [&watch, name, handle] {
    ++watch.regains;
    const std::string clip = handle.Get() ? handle->lastGetUpState() : std::string();
    engine::log::Info("[SCRIPT] \"" + name + "\" stood up by " + clip);
  });
}

}  // namespace

void RegisterRestScriptActions(engine::Engine& engine) {
  auto watches = std::make_shared<Watches>();

  SessionScript::RegisterAction("knockDown", [&engine, watches](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    RagdollCharacterController* character = CharacterNamed(engine, name);
    if (!character) return Error{"no active humanoid character named \"" + name + "\""};
    const std::string onto = step.value("onto", std::string());
    if (onto != "Front" && onto != "Back") return Error{"\"onto\" must be \"Front\" or \"Back\", not \"" + onto + "\""};
    engine::PuppetMaster* rig = character->PuppetRig();
    engine::BehaviourPuppet* balance = character->PuppetBehaviour();
    // Muscle 0 is taken as the pelvis, and the same index goes to Hit below, so the two have to
    // change together.
    engine::Muscle* pelvis = rig ? rig->GetMuscle(0) : nullptr;
    if (!balance || !pelvis || !pelvis->body()) return Error{"\"" + name + "\" has no ragdoll to knock down"};
    if (!character->IsBalanced()) return Error{"\"" + name + "\" is not standing"};
    if (Status under = CapsuleUnderTheBody(*character, name); !under) return under;
    Vector3 facing = pelvis->body()->transform().forward();
    // Flattening keeps the push level, and the length test keeps normalize from dividing by zero.
    // A facing of (0, 0.6, 0.8) ends up as (0, 0, 1), so "Back" pushes with (0, 0, -70).
    facing.y = 0;
    if (glm::length(facing) < 1e-3f) return Error{"\"" + name + "\" faces no direction to be pushed along"};
    // The watch starts before the blow, so a loss of balance raised during Hit itself is counted.
    StartWatching((*watches)[name], *balance, name);
    engine::Rigidbody& body = *pelvis->body();
    const float push = onto == "Front" ? kFrontPush : kBackPush;
    rig->Hit(0, kKnockUnpin, glm::normalize(facing) * push, body.worldCenterOfMass());
    engine::log::Info("[SCRIPT] Knocked \"" + name + "\" down onto its " + (onto == "Front" ? "front" : "back"));
    return {};
  });

  // Holds the script until the character knocked down last has stood up again.
  SessionScript::RegisterWait("waitForGetUp", [&engine, watches](const Json& step) {
    const std::string name = step.value("name", std::string());
    auto found = watches->find(name);
    RagdollCharacterController* character = CharacterNamed(engine, name);
    // One regain is not enough: the character must also be balanced at this moment, so one that
    // got up and fell again keeps the script waiting. A name without a knock has no entry and
    // waits too.
    return found != watches->end() && found->second.regains > 0 && character && character->IsBalanced();
  });

  SessionScript::RegisterAction("expectGetUps", [&engine, watches](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    auto found = watches->find(name);
    if (found == watches->end()) return Error{"\"" + name + "\" was not knocked down by the script"};
    auto count = WholeNumber(step.value("count", Json()), "count", 0, 100);
    if (!count) return Error{count.error()};
    RagdollCharacterController* character = CharacterNamed(engine, name);
    if (!character) return Error{"no active humanoid character named \"" + name + "\""};
    const Watch& watch = found->second;
    // Each try that fails takes it down again: a get-up at the first try is one loss, one regain.
    engine::log::Infof("[SCRIPT] \"{}\" fell {} time(s) and stood up {} time(s)", name, watch.losses, watch.regains);
    // Both counters must equal the same number: with "count" 1, two falls and one get-up fail.
    if (watch.regains != *count || watch.losses != *count)
      return Error{"\"" + name + "\" fell " + std::to_string(watch.losses) + " time(s) and stood up " +
                   std::to_string(watch.regains) + " time(s), expected " + std::to_string(*count) + " of each"};
    if (!character->IsBalanced()) return Error{"\"" + name + "\" is not standing"};
    if (Status under = CapsuleUnderTheBody(*character, name); !under) return under;
    const std::string clip = step.value("clip", std::string());
    engine::BehaviourPuppet* balance = character->PuppetBehaviour();
    if (!clip.empty() && (!balance || balance->lastGetUpState() != clip))
      return Error{"\"" + name + "\" stood up by " + (balance ? balance->lastGetUpState() : std::string()) +
                   ", expected " + clip};
    return {};
  });
}

}  // namespace bonebox::app
