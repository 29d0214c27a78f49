/*
 * Checks which back ends each analytics call reaches and what exactly is written there. A test
 * calls the service, then compares the records read from the back ends' files with expected JSON,
 * and often the captured log too. Consent is given by the fixture, and the last two tests withdraw
 * it. Only the start-up test steps the engine; elsewhere the records are there as soon as the call
 * returns.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/game/telemetry/AnalyticsFixture.h"

namespace bonebox {
namespace {

using engine::Json;
using testing::AppEvent;
using testing::Event;

class AnalyticsServiceTest : public testing::AnalyticsFixture {};

// Back end b gets a single flush, after the mission record: the game start does not cause one.
// Back ends a and c get the same two events and no flush record.
TEST_F(AnalyticsServiceTest, SessionEventsReachABAndCInOrderWithTheirFlushes) {
  engine::log::LogCapture log;
  _service->SendGameStartEvent();
  _service->SendMissionCompleteEvent("Guns_Yard", 42);

  const Json gameStart = Json::parse(R"({"count": -1, "days_since_reg": -1})");
  const Json mission = Json::parse(R"({"level": "Guns_Yard", "time_spent": 42, "days_since_reg": -1})");
  EXPECT_EQ(Records('a'), (std::vector<Json>{Event("game_start", gameStart), Event("mission_complete", mission)}));
  EXPECT_EQ(Records('b'), (std::vector<Json>{Event("game_start", gameStart), Event("mission_complete", mission),
                                             Json{{"call", "flush"}}}));
  EXPECT_EQ(Records('c'), (std::vector<Json>{AppEvent("game_start", gameStart), AppEvent("mission_complete", mission)}));
  // Key order is part of the contract: dump compares it.
  EXPECT_EQ(Records('b')[1]["parameters"].dump(), mission.dump());
  EXPECT_TRUE(log.Contains("[ANALYTICS] 'GameStart' event sended!"));
  EXPECT_TRUE(log.Contains("[ANALYTICS] 'MissionLevelComplete' event sended! Mission name: Guns_Yard Spended time: 42"));
}

// The expected records have no "parameters" key at all, which is not the same as an empty map.
TEST_F(AnalyticsServiceTest, SpawnerOpenedGoesWithoutAnyMap) {
  _service->SendSpawnerWindowOpenedEvent();
  EXPECT_EQ(Records('a'), (std::vector<Json>{Event("spawner_opened", nullptr)}));
  EXPECT_EQ(Records('b'), (std::vector<Json>{Event("spawner_opened", nullptr), Json{{"call", "flush"}}}));
  EXPECT_EQ(Records('c'), (std::vector<Json>{AppEvent("spawner_opened", nullptr)}));
}

// Each call gives back end a two records, the event and then an ad_event, hence four in all. Back
// end b gets one for each call.
TEST_F(AnalyticsServiceTest, AdEventsCarryTheAdActionAndBGetsJsonTextForTheEnd) {
  engine::log::LogCapture log;
  _service->AdsTriggered("interstitial", "menu", "success", true, "net");
  _service->AdsComplete("video", "menu", "watched", true, "net");

  const Json map = Json::parse(R"({"ad_type": "video", "placement": "menu", "result": "watched", "internet": true, "ad_network": "net"})");
  auto a = Records('a');
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[1], Json::parse(R"({"call": "ad_event", "action": "request", "ad_type": "interstitial", "network": "net", "placement": "menu"})"));
  EXPECT_EQ(a[2], Event("video_ads_ended", map));
  // The action follows from the call and its result: the successful trigger became "request" and
  // the watched end "reward_received". The type "video" is written as "undefined" here, though the
  // event before it keeps "video".
  EXPECT_EQ(a[3], Json::parse(R"({"call": "ad_event", "action": "reward_received", "ad_type": "undefined", "network": "net", "placement": "menu"})"));
  auto b = Records('b');
  ASSERT_EQ(b.size(), 2u);
  // For this event b receives a "json" text in place of the parameter map that a and c get.
  EXPECT_EQ(b[1], Json::parse(R"({"call": "event", "name": "video_ads_ended", "json": "1"})"));
  EXPECT_EQ(Records('c').back(), AppEvent("video_ads_ended", map));
  EXPECT_TRUE(log.Contains("[ANALYTICS] 'AdsCompleted' event sended! Ads type: video"));
}

TEST_F(AnalyticsServiceTest, BOnlyEventsAreNeitherFlushedNorLogged) {
  engine::log::LogCapture log;
  _service->ItemPurchased("id1", "Crate", 3);
  _service->CoinsReceived(50, CoinsReceivedType::PopUp);
  _service->SendTaskCompleteEvent(TaskID::Sapper);
  _service->ShopOpen();
  _service->SendAdsDisabled();

  auto b = Records('b');
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(b[0], Event("item_purshased", Json::parse(R"({"item_id": "id1", "item_name": "Crate", "cost": 3})")));
  EXPECT_EQ(b[1], Event("coins_received", Json::parse(R"({"count": 50, "from": "PopUp"})")));
  EXPECT_EQ(b[2], Event("task_completed", Json::parse(R"({"task_id": "Sapper"})")));
  EXPECT_EQ(b[3], Event("shop_window_open", nullptr));
  // The empty map is written out, unlike the shop event above, which has none. This last call is
  // also the one of the five that reaches back end a.
  EXPECT_EQ(b[4], Event("ads_disabled", Json::object()));
  EXPECT_EQ(Records('a'), (std::vector<Json>{Event("ads_disabled", Json::object())}));
  EXPECT_FALSE(log.Contains("[ANALYTICS]"));
}

// The fields of AdInfo are, in order, unit, format, network, placement and revenue, and the array
// lists them in another order. The revenue stays a number marked "double"; the others are text.
TEST_F(AnalyticsServiceTest, AdImpressionGoesToDAloneWithTypedParameters) {
  _service->SendAdImpressionEvent(AdInfo{"unit-7", "REWARDED", "NetName", "place-1", 0.25});
  EXPECT_TRUE(Records('a').empty());
  auto d = Records('d');
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["name"], "ad_impression");
  EXPECT_EQ(d[0]["parameters"], Json::parse(R"([
    {"key": "ad_platform", "type": "text", "value": "place-1"},
    {"key": "ad_source", "type": "text", "value": "NetName"},
    {"key": "ad_format", "type": "text", "value": "REWARDED"},
    {"key": "ad_unit_name", "type": "text", "value": "unit-7"},
    {"key": "currency", "type": "text", "value": "USD"},
    {"key": "value", "type": "double", "value": 0.25}])"));
}

// Calls Init twice and expects one set of start records. Before the step d has only checked its
// dependencies; the frame that follows enables collection and logs its line.
TEST_F(AnalyticsServiceTest, InitStartsTheBackEndsInOrderAndDOnALaterFrame) {
  engine::log::LogCapture log;
  _service->Init();
  _service->Init();  // once only
  EXPECT_EQ(Records('c'), (std::vector<Json>{Json{{"call", "start"}}}));
  EXPECT_EQ(Records('a'), (std::vector<Json>{Json{{"call", "start"}}, Json{{"call", "subscribe_impression_revenue"}}}));
  EXPECT_EQ(Records('d'), (std::vector<Json>{Json{{"call", "check_dependencies"}}}));
  EXPECT_FALSE(log.Contains("[ANALYTICS] Back end D initialized!"));
  _engine.Step(0.02f);
  EXPECT_EQ(Records('d').back(), Json::parse(R"({"call": "set_collection_enabled", "enabled": true})"));
  auto entries = log.Entries();
  ASSERT_GE(entries.size(), 3u);
  // The back ends' files cannot show their order relative to each other, so the log does: c, then
  // a, then d.
  EXPECT_EQ(entries[0].text, "[ANALYTICS] Back end C initialized!");
  EXPECT_EQ(entries[1].text, "[ANALYTICS] Back end A initialized!");
  EXPECT_EQ(entries[2].text, "[ANALYTICS] Back end D initialized!");
}

// The fixture gave consent, so it is withdrawn before Init. A refusal leaves the service not
// started and is logged.
TEST_F(AnalyticsServiceTest, WithoutConsentInitStartsNothing) {
  _preferences.SetInt(AnalyticsService::kConsentKey, 0);
  engine::log::LogCapture log;
  _service->Init();
  EXPECT_FALSE(_service->started());
  EXPECT_TRUE(Records('a').empty());
  EXPECT_TRUE(log.Contains("[ANALYTICS] No consent"));
}

// Every kind of event, whichever back ends it goes to, is dropped before the player consents:
// not written then, and not written later either.
TEST_F(AnalyticsServiceTest, EventsRaisedBeforeConsentAreDroppedNotKept) {
  _preferences.SetInt(AnalyticsService::kConsentKey, 0);
  engine::log::LogCapture log;
  // Six calls that between them reach all four back ends. The same batch runs before and after
  // consent, so the counts can be compared.
  auto sendOneOfEach = [&] {
    _service->SendGameStartEvent();
    _service->SendSpawnerWindowOpenedEvent();
    _service->AdsTriggered("rewarded", "default", "success", true, "network");
    _service->ItemPurchased("crate", "Crate", 3);
    _service->ShopOpen();
    _service->SendAdImpressionEvent(AdInfo{});
  };
  sendOneOfEach();
  for (char backend : {'a', 'b', 'c', 'd'}) EXPECT_TRUE(Records(backend).empty()) << backend;
  // Not even the folder is made, so a dropped event leaves no trace on disk.
  EXPECT_FALSE(std::filesystem::exists(_dir / "state" / "analytics"));
  EXPECT_FALSE(log.Contains("'GameStart' event sended!"));
  // Six events were dropped but the notice is logged once.
  EXPECT_EQ(log.Count("[ANALYTICS] No consent to data collection yet: events are dropped"), 1u);

  // Changing the preference is enough: the same service accepts the next event with no new Init.
  _preferences.SetInt(AnalyticsService::kConsentKey, 1);
  sendOneOfEach();
  // Only the second batch counts. Had the first been kept, a would hold 8 records and d 2. The
  // purchase and the shop opening go to b alone, and the impression to d.
  EXPECT_EQ(Records('a').size(), 4u);  // game start, spawner, ad event and its ad record
  EXPECT_EQ(Records('a').front(), Event("game_start", Json::parse(R"({"count": -1, "days_since_reg": -1})")));
  EXPECT_EQ(Records('d').size(), 1u);
}

}  // namespace
}  // namespace bonebox
