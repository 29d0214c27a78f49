#include "app/runtime/SessionScript.h"

#include "tests/app/ScriptFixture.h"

namespace bonebox::app {
namespace {

using SessionScriptTest = ScriptTest;

TEST_F(SessionScriptTest, LogStepsSeeWhatTheGameSaidSinceTheScriptWasRead) {
  engine::log::Info("humanoid 1 is down");  // before the script: not its business
  SessionScript script = Read(R"({"steps": [
      {"do": "waitForLog", "text": "humanoid 1 gets up", "timeout": 5},
      {"do": "expectLog", "text": "humanoid 1 gets up"}]})");
  Run(script, 5);
  EXPECT_FALSE(script.finished());
  engine::log::Info("[HUMANOID ROW] 2.0 s: humanoid 1 gets up");
  Run(script);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(host.quit);

  SessionScript late = One(R"({"do": "expectLog", "text": "humanoid 1 is down"})");
  Run(late);
  EXPECT_EQ(host.exitCode, 1);
  EXPECT_TRUE(log.Contains("(expectLog) failed: no line logged so far contains \"humanoid 1 is down\""));
}

// The script echoes the texts it looks for; its own lines must not satisfy a later check.
TEST_F(SessionScriptTest, TheScriptsOwnLinesDoNotCount) {
  SessionScript script = Read(R"({"steps": [
      {"do": "waitForLog", "text": "ready", "timeout": 0.1}]})");
  engine::log::Info("[SCRIPT] Logged: ready");
  Run(script, 10);
  EXPECT_EQ(host.exitCode, 1);
  EXPECT_TRUE(log.Contains("[SCRIPT] Step 0 (waitForLog) timed out"));
}

TEST_F(SessionScriptTest, WaitHoldsTheStepsAfterIt) {
  SessionScript script = Read(R"({"steps": [
      {"at": 0.1, "do": "wait", "seconds": 0.5},
      {"do": "expectLog", "text": "after the wait"}]})");
  Run(script, 20);  // 0.4 s: due at 0.1, waited 0.3
  EXPECT_FALSE(script.finished());
  EXPECT_FALSE(host.quit);
  engine::log::Info("after the wait");
  Run(script, 15);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(host.quit);
}

TEST_F(SessionScriptTest, AWaitFieldOfTheWrongTypeFailsTheStep) {
  SessionScript script = One(R"({"do": "wait", "seconds": "two"})");
  Run(script);
  EXPECT_EQ(host.exitCode, 1);
  EXPECT_TRUE(log.Contains("[SCRIPT] Step 0 (wait) failed: "));
}

}  // namespace
}  // namespace bonebox::app
