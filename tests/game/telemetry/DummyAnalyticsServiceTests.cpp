/*
 * Makes a series of calls on the dummy service through its interface, runs one frame, and expects
 * no analytics folder on disk and no log entry.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/telemetry/AnalyticsFixture.h"

namespace bonebox {
namespace {

class DummyAnalyticsServiceTest : public testing::AnalyticsFixture {};

TEST_F(DummyAnalyticsServiceTest, DropsEveryEventAndInitDoesNothing) {
  engine::log::LogCapture log;
  DummyAnalyticsService dummy;
  IAnalyticsService& s = dummy;
  s.Init();
  s.SendGameStartEvent();
  s.SendMissionStartEvent("m");
  s.SendSpawnerWindowOpenedEvent();
  s.SendFistDayRetention(30);
  s.AdsComplete("rewarded", "p", "watched", true, "n");
  s.ItemPurchased("i", "n", 1);
  s.SendTaskCompleteEvent(TaskID::Sapper);
  s.SendAdImpressionEvent(AdInfo{});
  s.UnlockEntityFromMapButtonPressed("t", "e");
  // A frame passes before the checks, so that work left in the main thread's queue would have
  // shown itself.
  _engine.Step(0.02f);
  EXPECT_FALSE(std::filesystem::exists(_dir / "state" / "analytics"));
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace bonebox
