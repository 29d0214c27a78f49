#pragma once
// A scripted session: a JSON list of steps, each run once the session's real time reaches its
// "at" (seconds). The headless demo and the smoke test in CI are such scripts.
//
//   { "steps": [ {"at": 0.5, "do": "log", "text": "hello"},
//                {"at": 1.0, "do": "loadScene", "address": "Scenes/Field"},
//                {"at": 3.0, "do": "expectObject", "name": "Ground"},
//                {"at": 4.0, "do": "quit"} ] }
//
// Actions are registered by name, so each part of the game can add its own. A step that fails
// ends the session with exit code 1.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/serialization/Json.h"

namespace bonebox::app {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void Quit(int exitCode) = 0;
};

class SessionScript {
 public:
  using Action = std::function<engine::Status(const engine::Json& step, ScriptHost& host)>;

  static engine::Result<SessionScript> Parse(std::string_view text, const std::string& file);
  static engine::Result<SessionScript> Load(const std::string& path);
  static void RegisterAction(const std::string& name, Action action);
  // A step that holds the script until `done` answers true (checked every frame), failing after
  // the step's "timeout" seconds (default 30).
  using Wait = std::function<bool(const engine::Json& step)>;
  static void RegisterWait(const std::string& name, Wait done);
  static bool HasAction(const std::string& name);

  // Runs every step now due, in file order.
  void Update(double seconds, ScriptHost& host);
  bool finished() const { return _next >= _steps.size(); }
  size_t size() const { return _steps.size(); }

 private:
  struct Step {
    double at;
    std::string action;
    engine::Json json;
    double waitingSince = -1;
  };
  std::vector<Step> _steps;
  size_t _next = 0;
};

}  // namespace bonebox::app
