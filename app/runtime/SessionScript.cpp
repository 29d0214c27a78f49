#include "app/runtime/SessionScript.h"

#include <algorithm>

#include "app/runtime/ScriptNumbers.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

namespace {

// The script's own steps, about its log and its clock; the rest are registered by the parts of
// the game.
constexpr std::string_view kExpectLog = "expectLog";
constexpr std::string_view kWaitForLog = "waitForLog";
constexpr std::string_view kWait = "wait";

// No step waits or is due later than a day into the session: a longer time is a mistake in
// the script (and an infinite one would hold the session for ever).
constexpr double kLongestSeconds = 24 * 60 * 60;

// A step's time member, or `fallback` when it has none.
engine::Result<double> SecondsOr(const engine::Json& step, const char* name, double fallback) {
  auto member = step.find(name);
  if (member == step.end()) return fallback;
  return Number(*member, name, 0, kLongestSeconds);
}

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

bool SessionScript::IsWait(const std::string& action) {
  return action == kWaitForLog || action == kWait || Waits().count(action) > 0;
}

engine::Result<bool> SessionScript::WaitDone(const Step& step, double waited) const {
  if (step.action == kWaitForLog) return Logged(step.json);
  if (step.action == kWait) {
    auto seconds = SecondsOr(step.json, "seconds", 0.0);
    if (!seconds) return engine::Error{seconds.error()};
    return waited >= *seconds;
  }
  return Waits()[step.action](step.json);
}

engine::Result<SessionScript> SessionScript::Parse(std::string_view text, const std::string& file) {
  auto json = engine::ParseJson(text, file, {.maxBytes = 1024 * 1024, .maxDepth = 16});
  if (!json) return engine::Error{json.error()};
  const engine::Json& j = *json;
  if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array())
    return engine::Error{file + ": $: a script needs a \"steps\" array"};
  SessionScript script;
  script._file = file;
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
      auto seconds = Number(s["at"], "at", 0, kLongestSeconds);
      if (!seconds) return engine::Error{where + ".at: " + seconds.error()};
      at = *seconds;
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
      if (IsWait(step.action)) {
        if (step.waitingSince < 0) step.waitingSince = seconds;
        const double waited = seconds - step.waitingSince;
        auto timeout = SecondsOr(step.json, "timeout", 30.0);
        auto done = timeout ? WaitDone(step, waited) : engine::Result<bool>(engine::Error{timeout.error()});
        if (!done) {
          failure = "failed: " + done.error();
        } else if (!*done) {
          if (waited <= *timeout) return;  // again next frame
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
      engine::log::Error("[SCRIPT] Step " + std::to_string(_next) + " (" + step.action + ") " + failure + " (" +
                         _file + ": $.steps[" + std::to_string(_next) + "])");
      host.Quit(1);
      _next = _steps.size();
      return;
    }
    ++_next;
  }
}

}  // namespace bonebox::app
