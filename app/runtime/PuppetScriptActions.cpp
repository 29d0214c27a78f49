/*
 * Registers one wait and one check that read whether a named object's puppet is untouched. Both
 * look the puppet up afresh on each call through the same helper, so nothing is kept between
 * steps. The lambdas hold the engine by reference, so it has to outlive them.
 */
#include "app/runtime/PuppetScriptActions.h"

#include <string>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// An empty name gives null without a search, and an object with no puppet gives null as well, so
// callers have one pointer to test.
engine::PuppetMaster* PuppetNamed(engine::Engine& engine, const std::string& name) {
  engine::GameObject* object = name.empty() ? nullptr : engine.Find(name);
  return object ? object->GetComponentInChildren<engine::PuppetMaster>() : nullptr;
}

}  // namespace

void RegisterPuppetScriptActions(engine::Engine& engine) {
  SessionScript::RegisterWait("waitForUntouched", [&engine](const Json& step) {
    engine::PuppetMaster* puppet = PuppetNamed(engine, step.value("name", std::string()));
    // A puppet that cannot be found counts as not untouched yet, so the wait goes on.
    return puppet && puppet->untouched();
  });

  SessionScript::RegisterAction("expectUntouched", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    engine::PuppetMaster* puppet = PuppetNamed(engine, name);
    if (!puppet) return Error{"no active object named \"" + name + "\" with a puppet"};
    const Json& expected = step.value("untouched", Json(true));
    if (!expected.is_boolean()) return Error{"\"untouched\" must be true or false"};
    const bool untouched = puppet->untouched();
    engine::log::Info("[SCRIPT] \"" + name + "\" " +
                      (untouched ? "follows its animation untouched" : "is physical"));
    if (untouched != expected.get<bool>())
      return Error{"\"" + name + "\" is " + (untouched ? "untouched" : "physical") + ", expected " +
                   (expected.get<bool>() ? "untouched" : "physical")};
    return {};
  });
}

}  // namespace bonebox::app
