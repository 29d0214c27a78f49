#include "app/runtime/SessionScript.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

namespace {

// The script's own steps, about its log and its clock; the rest are registered by the parts of
// the game.
constexpr std::string_view kExpectLog = "expectLog";
constexpr std::string_view kWaitForLog = "waitForLog";
constexpr std::string_view kWait = "wait";

std::map<std::string, SessionScript::Action>& Actions() {
  static std::map<std::string, SessionScript::Action> actions;
  return actions;
}
std::map<std::string, SessionScript::Wait>& Waits() {
  static std::map<std::string, SessionScript::Wait> waits;
  return waits;
}

}  // namespace

void SessionScript::RegisterAction(const std::string& name, Action action) { Actions()[name] = std::move(action); }
bool SessionScript::HasAction(const std::string& name) {
  return name == kExpectLog || name == kWaitForLog || name == kWait || Actions().count(name) > 0 ||
         Waits().count(name) > 0;
}
void SessionScript::RegisterWait(const std::string& name, Wait done) { Waits()[name] = std::move(done); }

// Whether a line logged since the script was read contains the step's "text". The script's own
// lines do not count: they echo the texts that steps look for.
bool SessionScript::Logged(const engine::Json& step) const {
  const std::string text = step.value("text", std::string());
  if (text.empty()) return false;
  return _log->Any([&text](const engine::log::Entry& entry) {
    return !entry.text.starts_with("[SCRIPT]") && entry.text.find(text) != std::string::npos;
  });
}

engine::Status SessionScript::RunAction(const Step& step, ScriptHost& host) const {
  if (step.action != kExpectLog) return Actions()[step.action](step.json, host);
  const std::string text = step.json.value("text", std::string());
  if (!Logged(step.json)) return engine::Error{"no line logged so far contains \"" + text + "\""};
  engine::log::Info("[SCRIPT] Logged: " + text);
  return {};
}

bool SessionScript::IsWait(const Step& step) const {
  return step.action == kWaitForLog || step.action == kWait || Waits().count(step.action) > 0;
}

bool SessionScript::WaitDone(const Step& step, double waited) const {
  if (step.action == kWaitForLog) return Logged(step.json);
  if (step.action == kWait) return waited >= step.json.value("seconds", 0.0);
  return Waits()[step.action](step.json);
}

engine::Result<SessionScript> SessionScript::Parse(std::string_view text, const std::string& file) {
  auto json = engine::ParseJson(text, file, {.maxBytes = 1024 * 1024, .maxDepth = 16});
  if (!json) return engine::Error{json.error()};
  const engine::Json& j = *json;
  if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array())
    return engine::Error{file + ": $: a script needs a \"steps\" array"};
  SessionScript script;
  double last = 0;
  for (size_t i = 0; i < j["steps"].size(); ++i) {
    const engine::Json& s = j["steps"][i];
    const std::string where = file + ": $.steps[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.contains("do") || !s["do"].is_string())
      return engine::Error{where + ": a step needs \"do\""};
    const std::string action = s["do"].get<std::string>();
    if (!HasAction(action)) return engine::Error{where + ".do: unknown action \"" + action + "\""};
    double at = last;
    if (s.contains("at")) {
      if (!s["at"].is_number() || s["at"].get<double>() < 0) return engine::Error{where + ".at: expected seconds"};
      at = s["at"].get<double>();
    }
    if (at < last) return engine::Error{where + ".at: steps must be in time order"};
    last = at;
    script._steps.push_back({at, action, s});
  }
  return script;
}

engine::Result<SessionScript> SessionScript::Load(const std::string& path) {
  auto text = engine::files::ReadText(path, 1024 * 1024);
  if (!text) return engine::Error{text.error()};
  return Parse(*text, path);
}

void SessionScript::Update(double seconds, ScriptHost& host) {
  while (_next < _steps.size() && _steps[_next].at <= seconds) {
    Step& step = _steps[_next];
    std::string failure;
    try {
      if (IsWait(step)) {
        if (step.waitingSince < 0) step.waitingSince = seconds;
        const double waited = seconds - step.waitingSince;
        if (!WaitDone(step, waited)) {
          if (waited <= step.json.value("timeout", 30.0)) return;  // again next frame
          failure = "timed out";
        }
      } else if (engine::Status status = RunAction(step, host); !status) {
        failure = "failed: " + status.error();
      }
    } catch (const engine::Json::exception& e) {
      // A field of the wrong type ("seconds": "two") reads as an exception.
      failure = std::string("failed: ") + e.what();
    }
    if (!failure.empty()) {
      engine::log::Error("[SCRIPT] Step " + std::to_string(_next) + " (" + step.action + ") " + failure);
      host.Quit(1);
      _next = _steps.size();
      return;
    }
    ++_next;
  }
}

}  // namespace bonebox::app
