#pragma once
// Runs a session script against a bare engine, frame by frame as the application does, and
// records how the session ended.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

class RecordingHost : public ScriptHost {
 public:
  void Quit(int exitCode) override {
    quit = true;
    this->exitCode = exitCode;
  }
  bool quit = false;
  int exitCode = 0;
};

class ScriptTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  // The script of one step, read as the application reads a file.
  static SessionScript One(const std::string& step) { return Read(R"({"steps": [)" + step + "]}"); }
  static SessionScript Read(const std::string& text) {
    auto script = SessionScript::Parse(text, "test.json");
    if (!script.ok()) throw std::runtime_error(script.error());
    return std::move(script).value();
  }

  // Steps the engine, then the script, for `frames` frames.
  void Run(SessionScript& script, int frames = 1) {
    for (int i = 0; i < frames && !host.quit; ++i) {
      engine.Step(kFrame);
      script.Update(engine.time().realtimeSinceStartup, host);
    }
  }

  engine::log::LogCapture log;
  RecordingHost host;
  engine::Engine engine;
};

}  // namespace bonebox::app
