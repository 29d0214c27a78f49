#include "app/runtime/SessionScript.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

namespace {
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
  while (_next < _steps.size() && _steps[_next].at <= seconds) {
    Step& pending = _steps[_next];
    if (auto wait = Waits().find(pending.action); wait != Waits().end()) {
      if (pending.waitingSince < 0) pending.waitingSince = seconds;
      if (!wait->second(pending.json)) {
        const double timeout = pending.json.value("timeout", 30.0);
        if (seconds - pending.waitingSince <= timeout) return;  // again next frame
        engine::log::Error("[SCRIPT] Step " + std::to_string(_next) + " (" + pending.action + ") timed out");
        host.Quit(1);
        _next = _steps.size();
        return;
      }
      ++_next;
      continue;
    }
    const Step& step = _steps[_next++];
    engine::Status status = Actions()[step.action](step.json, host);
    if (!status) {
      engine::log::Error("[SCRIPT] Step " + std::to_string(_next - 1) + " (" + step.action + ") failed: " + status.error());
      host.Quit(1);
      _next = _steps.size();
      return;
    }
  }
}

}  // namespace bonebox::app
