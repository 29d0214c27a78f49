/*
 * Checks what the script runner takes from the log, how long its waits hold and how it reports bad
 * input. Scripts are built from JSON text and driven at 0.02 s a frame through the shared fixture.
 * A failing step ends the session with exit code 1 and a log line naming it, so the failure tests
 * look at both the host and the log. The range checks for numbers are also tried directly, without
 * an engine.
 */
#include "app/runtime/SessionScript.h"

#include <string>

#include "app/runtime/ScriptNumbers.h"

#include "tests/app/ScriptFixture.h"

namespace bonebox::app {
namespace {

using SessionScriptTest = ScriptTest;

TEST_F(SessionScriptTest, LogStepsSeeWhatTheGameSaidSinceTheScriptWasRead) {
  engine::log::Info("humanoid 1 is down");  // before the script: not its business
  SessionScript script = Read(R"({"steps": [
      {"do": "waitForLog", "text": "humanoid 1 gets up", "timeout": 5},
      {"do": "expectLog", "text": "humanoid 1 gets up"}]})");
  // Five frames are 0.1 s, well inside the 5 s limit, so the wait is still open and has not
  // failed.
  Run(script, 5);
  EXPECT_FALSE(script.finished());
  engine::log::Info("[HUMANOID ROW] 2.0 s: humanoid 1 gets up");
  // One frame is enough for both steps: once the wait is met, the check after it runs in the same
  // update.
  Run(script);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(host.quit);

  // This line was logged before the new script was read, so the check must fail although the
  // capture still holds it.
  SessionScript late = One(R"({"do": "expectLog", "text": "humanoid 1 is down"})");
  Run(late);
  EXPECT_EQ(host.exitCode, 1);
  EXPECT_TRUE(log.Contains("(expectLog) failed: no line logged so far contains \"humanoid 1 is down\""));
}

// The script echoes the texts it looks for; its own lines must not satisfy a later check.
TEST_F(SessionScriptTest, TheScriptsOwnLinesDoNotCount) {
  SessionScript script = Read(R"({"steps": [
      {"do": "waitForLog", "text": "ready", "timeout": 0.1}]})");
  // Logged after the script was read, so only its [SCRIPT] mark can keep it from counting. Ten
  // frames make 0.2 s, past the 0.1 s limit.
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
  // Now 0.7 s in all, past the end of the wait at 0.6. Had the check run before the line was
  // logged, it would have failed and quit the host.
  Run(script, 15);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(host.quit);
}

TEST_F(SessionScriptTest, AWaitFieldOfTheWrongTypeFailsTheStep) {
  // Reading accepts the wrong type, or One would throw; the error comes when the step runs.
  SessionScript script = One(R"({"do": "wait", "seconds": "two"})");
  Run(script);
  EXPECT_EQ(host.exitCode, 1);
  EXPECT_TRUE(log.Contains("[SCRIPT] Step 0 (wait) failed: "));
}

// Scripts come from outside: a number is checked before it becomes an int or a float, where an
// out-of-range conversion would be undefined.
TEST(ScriptNumbersTest, OnlyNumbersInRangeComeThrough) {
  // Wholeness goes by value, so 3.0 passes. 4294967299 is 2^32 + 3 and 18446744073709551615 is
  // 2^64 - 1; narrowed without a check they could wrap to 3 and -1, both inside the range.
  const struct {
    const char* json;
    bool whole;  // passes as a whole number from -5 to 100
    bool real;   // passes as a number from -5 to 100
  } cases[] = {
      {"3", true, true},        {"3.0", true, true},     {"-5", true, true},
      {"100", true, true},      {"3.5", false, true},    {"101", false, false},
      {"-6", false, false},     {"1e300", false, false}, {"-1e300", false, false},
      {"1e20", false, false},  {"4294967299", false, false}, {"18446744073709551615", false, false},
      {"\"3\"", false, false}, {"true", false, false}, {"null", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const engine::Json value = engine::Json::parse(c.json);
    auto whole = WholeNumber(value, "count", -5, 100);
    EXPECT_EQ(whole.ok(), c.whole);
    if (whole) EXPECT_EQ(*whole, value.get<double>());
    else EXPECT_NE(whole.error().find("\"count\" must be a whole number from -5 to 100"), std::string::npos) << whole.error();
    EXPECT_EQ(Number(value, "count", -5, 100).ok(), c.real);
  }
  // An absent field gives the fallback, not an error.
  EXPECT_EQ(*WholeNumberOr(engine::Json::object(), "count", 7, 1, 100), 7);
}

TEST_F(SessionScriptTest, OutOfRangeTimesAreErrorsNamingTheScriptAndTheStep) {
  // A bad start time is caught by Parse, before anything runs; the path counts steps from 0.
  auto late = SessionScript::Parse(R"({"steps": [{"do": "wait"}, {"at": 1e300, "do": "wait"}]})", "late.json");
  ASSERT_FALSE(late.ok());
  EXPECT_NE(late.error().find("late.json: $.steps[1].at: \"at\" must be a number from 0 to 86400"), std::string::npos)
      << late.error();

  // Endless waits, which held the session for ever, end it with an error instead.
  const struct {
    const char* step;
    const char* error;
  } endless[] = {
      {R"({"do": "wait", "seconds": 1e300})",
       "[SCRIPT] Step 0 (wait) failed: \"seconds\" must be a number from 0 to 86400, not 1e+300 (test.json: $.steps[0])"},
      {R"({"do": "waitForLog", "text": "x", "timeout": -1})",
       "[SCRIPT] Step 0 (waitForLog) failed: \"timeout\" must be a number from 0 to 86400, not -1 (test.json: $.steps[0])"},
  };
  for (const auto& c : endless) {
    SCOPED_TRACE(c.step);
    // Run does nothing once the host has quit, so the previous case's quit must be cleared.
    host = {};
    SessionScript script = One(c.step);
    Run(script);
    EXPECT_EQ(host.exitCode, 1);
    EXPECT_TRUE(log.Contains(c.error));
  }
}

TEST_F(SessionScriptTest, AnActionsBadNumberFailsItsStepNamingTheScriptAndTheStep) {
  SessionScript::RegisterAction("testRepeat", [](const engine::Json& step, ScriptHost&) -> engine::Status {
    auto times = WholeNumberOr(step, "times", 1, 1, 10);
    if (!times) return engine::Error{times.error()};
    return {};
  });
  SessionScript script = Read(R"({"steps": [{"do": "testRepeat", "times": 3}, {"do": "testRepeat", "times": 1e300}]})");
  // One frame runs both steps: the first passes with 3, so the error must name step 1.
  Run(script);
  EXPECT_EQ(host.exitCode, 1);
  EXPECT_TRUE(log.Contains("[SCRIPT] Step 1 (testRepeat) failed: \"times\" must be a whole number from 1 to 10, not "
                           "1e+300 (test.json: $.steps[1])"));
}

}  // namespace
}  // namespace bonebox::app
