/*
 * Measures a character's jump by sampling its capsule, and registers the script steps that start,
 * await and check it. The steps share one map of watches keyed by character name, kept alive by
 * the pointer each lambda holds. watchJump has to come first; waitForLanding then samples at each
 * poll, and expectJump samples once more before it judges. Rise and take-offs are seen only at
 * those samples, so the wait belongs between the other two.
 */
#include "app/runtime/JumpScriptActions.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// What a character's capsule did since the script began watching it.
struct JumpWatch {
  // World height of the capsule when the watch began; the rise is measured from here.
  float startHeight = 0;
  float peak = 0;  // highest rise above the start, metres
  int takeOffs = 0;
  // Ground state at the last sample, kept so that the next one can tell a change.
  bool airborne = false;
  // Counted by the event and not by sampling, so a fall that is over before the next sample still
  // shows.
  int balanceLosses = 0;
  engine::ScopedSubscription<> lost;
};
using JumpWatches = std::map<std::string, JumpWatch>;

// Samples the capsule once: its height, and whether it has just left or come back to the ground.
void Sample(JumpWatch& watch, RagdollCharacterController& character, const std::string& name) {
  const CharacterPuppet* locomotion = character.GetCharacterPuppet();
  const engine::Rigidbody* capsule = character.Driver();
  // Without a puppet or a capsule there is nothing to measure, and the watch keeps its last
  // values.
  if (!locomotion || !capsule) return;
  // The peak starts at 0 and only grows. From a start of 1.0, samples at 1.4, 1.8 and 1.2 leave it
  // at 0.8.
  watch.peak = std::max(watch.peak, capsule->position().y - watch.startHeight);
  const bool airborne = !locomotion->onGround();
  if (airborne != watch.airborne)
    engine::log::Info("[SCRIPT] \"" + name + "\" " + (airborne ? "left the ground" : "is on the ground again"));
  // Has to run before the last state is overwritten. Ground, air, air, ground counts one take-off,
  // not two.
  if (airborne && !watch.airborne) ++watch.takeOffs;
  watch.airborne = airborne;
}

}  // namespace

void RegisterJumpScriptActions(engine::Engine& engine) {
  auto watches = std::make_shared<JumpWatches>();

  SessionScript::RegisterAction("watchJump", [&engine, watches](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    RagdollCharacterController* character = CharacterNamed(engine, name);
    if (!character || !character->Driver() || !character->GetCharacterPuppet())
      return Error{"no active humanoid character named \"" + name + "\""};
    // Standing at the start makes the height a fair base and agrees with the new watch's airborne
    // = false.
    if (!character->IsBalanced() || !character->GetCharacterPuppet()->onGround())
      return Error{"\"" + name + "\" is not standing on the ground"};
    JumpWatch& watch = (*watches)[name];
    // Watching the same name again starts from zero.
    watch = JumpWatch{};
    watch.startHeight = character->Driver()->position().y;
    // The handler keeps a reference to the map's entry. A std::map does not move its entries when
    // others are added, so watching a second character leaves it valid.
    watch.lost = engine::ScopedSubscription<>(character->LoseBalance, [&watch] { ++watch.balanceLosses; });
    return {};
  });

  // Holds the script until the watched character has left the ground and stands on it again.
  SessionScript::RegisterWait("waitForLanding", [&engine, watches](const Json& step) {
    const std::string name = step.value("name", std::string());
    auto found = watches->find(name);
    RagdollCharacterController* character = CharacterNamed(engine, name);
    // An unwatched or absent character counts as not landed yet, so the wait goes on.
    if (found == watches->end() || !character) return false;
    Sample(found->second, *character, name);
    // The take-off count matters because the character still stands on the ground in the polls
    // before it jumps.
    return found->second.takeOffs > 0 && !found->second.airborne;
  });

  SessionScript::RegisterAction("expectJump", [&engine, watches](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    auto found = watches->find(name);
    if (found == watches->end()) return Error{"\"" + name + "\" is not watched: start with watchJump"};
    RagdollCharacterController* character = CharacterNamed(engine, name);
    if (!character) return Error{"no active humanoid character named \"" + name + "\""};
    auto atLeast = Number(step.value("atLeast", Json(0.0)), "atLeast", 0, 100);
    if (!atLeast) return Error{atLeast.error()};
    auto atMost = Number(step.value("atMost", Json(100.0)), "atMost", 0, 100);
    if (!atMost) return Error{atMost.error()};
    auto takeOffs = WholeNumberOr(step, "takeOffs", 1, 0, 100);
    if (!takeOffs) return Error{takeOffs.error()};
    JumpWatch& watch = found->second;
    // Picks up what changed since the last poll, such as a landing.
    Sample(watch, *character, name);
    char rose[32];
    std::snprintf(rose, sizeof rose, "%.2f", watch.peak);
    // Both are needed: the first tells how it stands now, the count tells of a fall it has since
    // got up from.
    const bool onFeet = character->IsBalanced() && watch.balanceLosses == 0;
    // Logged ahead of the checks, so a failing step also leaves the measured jump in the log.
    engine::log::Info("[SCRIPT] \"" + name + "\" took off " + std::to_string(watch.takeOffs) + " time(s), rose " +
                      rose + " m and " + (onFeet ? "landed on its feet" : "fell"));
    if (watch.takeOffs != *takeOffs)
      return Error{"\"" + name + "\" took off " + std::to_string(watch.takeOffs) + " time(s), expected " +
                   std::to_string(*takeOffs)};
    if (watch.peak < *atLeast || watch.peak > *atMost)
      return Error{"\"" + name + "\" rose " + rose + " m, expected " + std::to_string(*atLeast) + " to " +
                   std::to_string(*atMost)};
    if (watch.airborne) return Error{"\"" + name + "\" has not landed"};
    if (!onFeet) return Error{"\"" + name + "\" lost its balance in the jump"};
    return {};
  });
}

}  // namespace bonebox::app
