/*
 * Registers the script action that presses a mouse button and sees to its release. The action
 * queues the press and adds an entry to a list; a callback at the end of each frame queues the
 * release of the entries that are due and drops them. Both share that list.
 */
#include "app/runtime/FightScriptActions.h"

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Seconds.
constexpr double kLongestHold = 60;

// A press that waits for its release. The time is measured on the real-time clock, and both the
// time and the frame must be reached.
struct HeldButton {
  int button;
  double releaseAt;
  uint64_t pressedInFrame;
};

// Gives -1 for an unknown name, which covers the empty one used when the step has no "button"
// string.
int MouseButtonNamed(const std::string& name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return -1;
}

}  // namespace

void RegisterFightScriptActions(engine::Engine& engine) {
  // Shared ownership keeps the list alive in both callbacks after this function returns.
  auto held = std::make_shared<std::vector<HeldButton>>();
  engine.AddPhaseCallback(engine::FramePhase::EndOfFrame, [&engine, held] {
    if (held->empty()) return;
    const engine::TimeState& time = engine.time();
    engine::InputSystem& input = engine::InputSystem::Of(engine);
    std::erase_if(*held, [&](const HeldButton& b) {
      // With no hold the time is already up in the frame of the step, so the frame count is what
      // delays the release: a press queued in frame 100 stores 101, stays through the end of frame
      // 100 and is released at the end of 101.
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
}

}  // namespace bonebox::app
