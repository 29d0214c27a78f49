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
//
// The script records the log from the moment it is read, so that steps can check what the game
// said on the way:
//   {"do": "expectLog", "text": "is down"}                 (failing when no line contains it yet)
//   {"do": "waitForLog", "text": "gets up", "timeout": 5}  (holding the script until one does)
//
// "at" is the session time a step is due at (the last step's when left out); waits hold every later
// step, so after a wait, "wait" spaces steps instead: {"do": "wait", "seconds": 1.5}.
//
// Every number a step gives is range-checked (ScriptNumbers.h): a bad "at" refuses the script when
// it is read, any other bad number fails its step with an error naming the script and the step.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/Log.h"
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
  // The script's own steps, which read its log and its clock.
  engine::Status RunAction(const Step& step, ScriptHost& host) const;
  static bool IsWait(const std::string& action);
  engine::Result<bool> WaitDone(const Step& step, double waited) const;
  bool Logged(const engine::Json& step) const;

  std::string _file;  // named by every failure
  std::vector<Step> _steps;
  size_t _next = 0;
  // Every line logged since this script was read.
  std::unique_ptr<engine::log::LogCapture> _log = std::make_unique<engine::log::LogCapture>();
};

}  // namespace bonebox::app
