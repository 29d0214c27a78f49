/*
 * Script steps that upset a character's balance and check the result. One sends a relax value to a
 * receiver on the named entity; the other reads the state of its active ragdoll and compares it by
 * name. The check reads the state once and does not wait, so a script has to leave time between
 * the blow and the check if the change takes a few frames.
 */
#include "app/runtime/BalanceScriptActions.h"

#include <array>
#include <string>
#include <string_view>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/characters/lightpuppet/CharacterActiveRagdoll.h"
#include "game/characters/relax/RelaxContracts.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

constexpr double kStrongest = 10;  // more than any pin multiplier to lose
// The order must follow the numeric values of RagdollState, because NameOf uses the state as an
// index: value 1 reads as "Unbalanced".
constexpr std::array<std::string_view, 4> kStateNames = {"Balanced", "Unbalanced", "Standing", "Dead"};

// A value outside the table gives "unknown", which is not an accepted expectation, so the check
// then fails instead of reading past the array.
std::string_view NameOf(RagdollState state) {
  const auto index = static_cast<size_t>(state);
  return index < kStateNames.size() ? kStateNames[index] : std::string_view("unknown");
}

}  // namespace

void RegisterBalanceScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("relax", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    InteractableObject* entity = EntityNamed(engine, name);
    if (!entity) return Error{"no active entity named \"" + name + "\""};
    // The main body's receiver (the pelvis), else the first one the entity has.
    engine::Rigidbody* body = entity->Rigidbody();
    IRelaxable* receiver = body ? body->gameObject().GetComponent<IRelaxable>() : nullptr;
    if (!receiver) receiver = entity->gameObject().GetComponentInChildren<IRelaxable>();
    if (!receiver) return Error{"\"" + name + "\" takes no blows: it has no relax receiver"};
    // A missing "value" is passed on as a null, not replaced by a default strength.
    auto value = Number(step.value("value", Json()), "value", -kStrongest, kStrongest);
    if (!value) return Error{value.error()};
    receiver->Relax(RelaxInfo(static_cast<float>(*value)));
    engine::log::Infof("[SCRIPT] Relaxed \"{}\" by {:.2f}", name, *value);
    return {};
  });

  SessionScript::RegisterAction("expectBalance", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    InteractableObject* entity = EntityNamed(engine, name);
    auto* balance = entity ? entity->gameObject().GetComponentInChildren<CharacterActiveRagdoll>() : nullptr;
    if (!balance) return Error{"no active entity named \"" + name + "\" that keeps its own balance"};
    const std::string expected = step.value("state", std::string());
    bool known = false;
    // A misspelt state is reported as such and not as a mismatch. Case counts: "balanced" is
    // refused.
    for (std::string_view state : kStateNames) known = known || state == expected;
    if (!known) return Error{"unknown balance state \"" + expected + "\" (Balanced, Unbalanced, Standing or Dead)"};
    const std::string_view actual = NameOf(balance->CurrentState());
    // Logged before the comparison, so the state is on record whether or not the step passes.
    engine::log::Info("[SCRIPT] \"" + name + "\" is " + std::string(actual));
    if (actual != expected) return Error{"\"" + name + "\" is " + std::string(actual) + ", expected " + expected};
    return {};
  });
}

}  // namespace bonebox::app
