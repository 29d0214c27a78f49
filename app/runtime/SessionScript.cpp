#include "app/runtime/SessionScript.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

namespace {

const SessionScript* running = nullptr;

// Whether the running script's log holds a line containing the step's "text". The script's own
// lines do not count: they echo the texts that steps look for.
bool Logged(const engine::Json& step) {
  const std::string text = step.value("text", std::string());
  if (text.empty() || !SessionScript::Running()) return false;
  for (const engine::log::Entry& entry : SessionScript::Running()->log().Entries())
    if (!entry.text.starts_with("[SCRIPT]") && entry.text.find(text) != std::string::npos) return true;
  return false;
}

// The script's own actions, about its log; the rest are registered by the parts of the game.
std::map<std::string, SessionScript::Action>& Actions() {
  static std::map<std::string, SessionScript::Action> actions{
      {"expectLog", [](const engine::Json& step, ScriptHost&) -> engine::Status {
         if (!Logged(step)) return engine::Error{"no line logged so far contains \"" + step.value("text", std::string()) + "\""};
         engine::log::Info("[SCRIPT] Logged: " + step.value("text", std::string()));
         return {};
       }}};
  return actions;
}
std::map<std::string, SessionScript::Wait>& Waits() {
  static std::map<std::string, SessionScript::Wait> waits{
      {"waitForLog", Logged},
      {"wait", [](const engine::Json& step) {
         return SessionScript::Running() && SessionScript::Running()->waited() >= step.value("seconds", 0.0);
       }}};
  return waits;
}

// Marks the script whose steps run, for the actions that read its log.
struct RunningScope {
  explicit RunningScope(const SessionScript* script) { running = script; }
  ~RunningScope() { running = nullptr; }
};

}  // namespace

const SessionScript* SessionScript::Running() { return running; }

void SessionScript::RegisterAction(const std::string& name, Action action) { Actions()[name] = std::move(action); }
bool SessionScript::HasAction(const std::string& name) { return Actions().count(name) > 0 || Waits().count(name) > 0; }
void SessionScript::RegisterWait(const std::string& name, Wait done) { Waits()[name] = std::move(done); }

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
  const RunningScope scope(this);
  while (_next < _steps.size() && _steps[_next].at <= seconds) {
    Step& step = _steps[_next];
    std::string failure;
    try {
      if (auto wait = Waits().find(step.action); wait != Waits().end()) {
        if (step.waitingSince < 0) step.waitingSince = seconds;
        _waited = seconds - step.waitingSince;
        if (!wait->second(step.json)) {
          if (_waited <= step.json.value("timeout", 30.0)) return;  // again next frame
          failure = "timed out";
        }
      } else if (engine::Status status = Actions()[step.action](step.json, host); !status) {
        failure = "failed: " + status.error();
      }
    } catch (const engine::Json::exception& e) {
      // A field of the wrong type ("seconds": "two") reads as an exception.
      failure = std::string("failed: ") + e.what();
    }
    _waited = 0;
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
