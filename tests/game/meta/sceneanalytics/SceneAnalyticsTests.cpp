// The scene components that report to back ends A and B directly, whatever analytics service is
// bound, and the listeners that report presses of the windows they sit on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/meta/sceneanalytics/DirectAnalytics.h"
#include "game/meta/sceneanalytics/LevelStartAnalitycs.h"
#include "game/meta/sceneanalytics/MainMenuStart.h"
#include "tests/game/telemetry/AnalyticsFixture.h"

namespace bonebox::testing {
namespace {

// Adds scene objects to the analytics fixture, whose Records gives what each back end, 'a', 'b' or
// 'c', has received.
class SceneAnalyticsTest : public AnalyticsFixture {
 protected:
  // No container is passed, so the components under test have to report without any injected
  // service. The template is kept in the fixture so that it outlives this call.
  engine::GameObject* Instantiate(const std::string& json) {
    auto made = engine::Template::FromText(json, "Test.json", {});
    EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
    if (!made.ok()) return nullptr;
    _templates.push_back(std::move(made).value());
    return engine::Instantiate(*_templates.back());
  }
  // Ten steps of a tenth of a second make one second.
  void Seconds(int seconds) {
    for (int i = 0; i < seconds * 10; ++i) _engine.Step(0.1f);
  }
  engine::log::LogCapture _log;
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

TEST(JsonTextOfMembersTest, TextMembersWithNoSpaceAfterAColonAndOneAfterEachComma) {
  EXPECT_EQ(JsonTextOfMembers({{"level", "3"}, {"days_since_reg", "0"}}), R"({"level":"3", "days_since_reg":"0"})");
  EXPECT_EQ(JsonTextOfMembers({{"days_since_reg", "10"}}), R"({"days_since_reg":"10"})");
  EXPECT_EQ(JsonTextOfMembers({}), "{}");
  // A text with quotes or a backslash stays one valid member.
  const std::string odd = JsonTextOfMembers({{"level", "a\"b\\c"}});
  // Parsed back instead of compared as text: what matters is that the value survives, not how its
  // quotes and backslash are escaped.
  EXPECT_EQ(engine::Json::parse(odd)["level"], "a\"b\\c");
}

// Plays a level from creation to destruction. A receives its values as numbers, while B receives
// one JSON text in which each value is a string, followed by a flush.
TEST_F(SceneAnalyticsTest, ALevelReportsItsStartAndItsEndWithTheRealSecondsPlayed) {
  engine::GameObject* level =
      Instantiate(R"({"name": "Level", "components": [{"$type": "bonebox.LevelStartAnalitycs", "_levelID": 7}]})");
  ASSERT_NE(level, nullptr);
  // The start is reported once the engine has stepped, so the records are read after one step.
  _engine.Step(0.1f);
  EXPECT_EQ(Records('a'), (std::vector<engine::Json>{Event("level_start", {{"level", 7}, {"days_since_reg", 0}})}));
  const std::vector<engine::Json> started{
      {{"call", "event"}, {"name", "level_start"}, {"json", R"({"level":"7", "days_since_reg":"0"})"}},
      {{"call", "flush"}}};
  EXPECT_EQ(Records('b'), started);
  Seconds(95);
  // Destroying the level is what ends it. The 95 seconds stepped above come back as time_spent in
  // whole seconds; the extra tenths around them don't show.
  _engine.Destroy(level);
  _engine.Step(0.1f);
  const std::vector<engine::Json> a = Records('a');
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1], Event("level_complete", {{"level", 7}, {"time_spent", 95}, {"days_since_reg", 0}}));
  const std::vector<engine::Json> b = Records('b');
  // Two pairs for B, an event and its flush at the start and again at the end, so the end is at
  // index 2 and 3.
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[2], (engine::Json{{"call", "event"},
                                {"name", "level_complete"},
                                {"json", R"({"level":"7", "time_spent":"95", "days_since_reg":"0"})"}}));
  EXPECT_EQ(b[3], (engine::Json{{"call", "flush"}}));
  EXPECT_TRUE(Records('c').empty());  // only A and B hear of levels
  EXPECT_TRUE(_log.Contains("Level 7 playtime: 95"));
  EXPECT_TRUE(_log.Contains("Level 7 analytics sended"));
}

TEST_F(SceneAnalyticsTest, TheMainMenuIsReportedToAAndBWithoutAFlush) {
  ASSERT_NE(Instantiate(R"({"name": "Menu", "components": [{"$type": "bonebox.MainMenuStart"}]})"), nullptr);
  _engine.Step(0.1f);
  // The menu is expected to send 10 days where the level above sends 0 in the same fixture, so the
  // two expectations can't be shared.
  EXPECT_EQ(Records('a'), (std::vector<engine::Json>{Event("main_menu", {{"days_since_reg", 10}})}));
  EXPECT_EQ(Records('b'), (std::vector<engine::Json>{
                              {{"call", "event"}, {"name", "main_menu"}, {"json", R"({"days_since_reg":"10"})"}}}));
}

TEST_F(SceneAnalyticsTest, NothingIsKeptBeforeThePlayerConsents) {
  // Consent is withdrawn before the menu is created, because its report goes out in the first step
  // and a later change would come too late to hold it back.
  _preferences.SetInt(AnalyticsService::kConsentKey, 0);
  ASSERT_NE(Instantiate(R"({"name": "Menu", "components": [{"$type": "bonebox.MainMenuStart"}]})"), nullptr);
  _engine.Step(0.1f);
  EXPECT_TRUE(Records('a').empty());
  EXPECT_TRUE(Records('b').empty());
}

}  // namespace
}  // namespace bonebox::testing
