#include "app/runtime/PuppetScriptActions.h"

#include <string>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

struct Count {
  int untouched = 0;
  int total = 0;
};

Count CountPuppets(engine::Engine& engine) {
  Count c;
  for (engine::PuppetMaster* p : engine.FindObjectsOfType<engine::PuppetMaster>()) {
    ++c.total;
    c.untouched += p->untouched();
  }
  return c;
}

}  // namespace

void RegisterPuppetScriptActions(engine::Engine& engine) {
  SessionScript::RegisterWait("waitForUntouchedPuppets", [&engine](const Json& step) {
    const auto allBut = WholeNumberOr(step, "allBut", 0, 0, 10000);
    const Count c = CountPuppets(engine);
    return allBut && c.total > 0 && c.untouched == c.total - *allBut;
  });

  SessionScript::RegisterAction("expectUntouchedPuppets", [&engine](const Json& step, ScriptHost&) -> Status {
    const auto allBut = WholeNumberOr(step, "allBut", 0, 0, 10000);
    if (!allBut) return Error{allBut.error()};
    const Count c = CountPuppets(engine);
    engine::log::Infof("[SCRIPT] {} of {} puppets follow their animation untouched", c.untouched, c.total);
    if (c.total == 0) return Error{"the active scenes hold no puppet"};
    if (c.untouched != c.total - *allBut)
      return Error{std::to_string(c.untouched) + " of " + std::to_string(c.total) + " puppets are untouched, expected " +
                   std::to_string(c.total - *allBut)};
    return {};
  });
}

}  // namespace bonebox::app
