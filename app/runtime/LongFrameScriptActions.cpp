#include "app/runtime/LongFrameScriptActions.h"

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {
// A frame longer than a second is a frozen game, not a hitch.
constexpr double kLongestFrame = 1;
}  // namespace

void RegisterLongFrameScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("longFrame", [&engine](const Json& step, ScriptHost&) -> Status {
    auto seconds = Number(step.value("seconds", Json()), "seconds", 0, kLongestFrame);
    if (!seconds) return Error{seconds.error()};
    engine.Step(static_cast<float>(*seconds));
    engine::log::Infof("[SCRIPT] A long frame of {:.2f} s", *seconds);
    return {};
  });
}

}  // namespace bonebox::app
