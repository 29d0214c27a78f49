/*
 * Registers a wait on an object's world height and a check of a helicopter's main rotor speed. The
 * wait simply stays unmet while something is missing or out of bounds, whereas the check fails at
 * once with a message.
 */
#include "app/runtime/HelicopterScriptActions.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/vehicles/helicopter/Helicopter.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Serves both as the limit for heights and as the highest rotor speed a step may ask for.
constexpr double kFarthest = 100000;

Helicopter* HelicopterNamed(engine::Engine& engine, const std::string& name) {
  return InteractiveNamed<Helicopter>(engine, name);
}

}  // namespace

void RegisterHelicopterScriptActions(engine::Engine& engine) {
  SessionScript::RegisterWait("waitForHeight", [&engine](const Json& step) {
    const std::string name = step.value("name", std::string());
    engine::GameObject* object = engine.Find(name);
    // An object that is not found keeps the wait going rather than failing the step.
    if (!object) return false;
    const float y = object->transform().position().y;
    // A malformed bound never holds, so the wait runs out with the script's timeout message.
    auto above = step.contains("above") ? Number(step["above"], "above", -kFarthest, kFarthest) : engine::Result<double>(-kFarthest);
    // A bound left out falls back to the far limit on its side, so "above" alone sets a floor and
    // both together set a band.
    auto below = step.contains("below") ? Number(step["below"], "below", -kFarthest, kFarthest) : engine::Result<double>(kFarthest);
    // Both bounds are exclusive: with "above" 100, a height of exactly 100 does not hold yet.
    if (!above || !below || y <= *above || y >= *below) return false;
    engine::log::Infof("[SCRIPT] \"{}\" is at {:.1f} m", name, y);
    return true;
  });
  SessionScript::RegisterAction("expectRotorSpin", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    // Left out, it is 0, which a rotor at rest meets too.
    auto least = Number(step.value("atLeast", Json(0.0)), "atLeast", 0, kFarthest);
    if (!least) return Error{least.error()};
    Helicopter* helicopter = HelicopterNamed(engine, name);
    if (!helicopter) return Error{"no helicopter named \"" + name + "\""};
    Skyvex::HeliMainRotor* rotor = helicopter->MainRotorController();
    auto* rotorBody = rotor ? rotor->GetComponent<engine::Rigidbody>() : nullptr;
    engine::Rigidbody* body = helicopter->Rigidbody();
    // A rotor that is present but detached counts as missing, so a loose one that still spins
    // cannot pass.
    if (!rotorBody || !body || rotor->Detached()) return Error{"\"" + name + "\" has no main rotor on"};
    // The airframe's own rotation is taken off, or a helicopter turning on the spot would add to
    // or hide the rotor's speed.
    const engine::Vector3 relative = rotorBody->angularVelocity() - body->angularVelocity();
    // Only the part about the airframe's up axis counts, and the sign is dropped so either
    // direction of turn will do. A relative 10 radians per second about that axis gives about 573
    // degrees, enough for "atLeast" 500.
    const float spin = std::fabs(glm::degrees(glm::dot(relative, body->transform().up())));
    if (spin < *least) return Error{"the main rotor of \"" + name + "\" turns " + std::to_string(spin) + " degrees per second, expected at least " + std::to_string(*least)};
    engine::log::Infof("[SCRIPT] The main rotor of \"{}\" turns {:.0f} degrees per second", name, spin);
    return {};
  });
}

}  // namespace bonebox::app
