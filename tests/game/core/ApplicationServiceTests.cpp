/*
 * Checks how the application service turns engine focus into a pause state and a reachability
 * probe into connection events. The probe reads a flag in the fixture, so a test changes the
 * network by flipping it and then stepping frames until the next poll. Polling begins with Init
 * and ends with Dispose, while GetInternetConnection asks the probe directly and needs neither.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/core/services/ApplicationService.h"

namespace bonebox {
namespace {

class ApplicationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _service = _engine.CreateGameObject("Services")->AddComponent<ApplicationService>();
    _service->SetReachabilityProbe([this] { return _reachable; });
  }
  // Real seconds pass with the frames, whatever the time scale.
  void RunSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) _engine.Step(0.1f);
  }

  // Declared before the engine and therefore destroyed after it, so callbacks that write here have
  // a valid target while the engine is torn down.
  std::vector<bool> _changes;
  std::vector<bool> _pauses;
  bool _reachable = true;
  engine::Engine _engine;
  ApplicationService* _service = nullptr;
};

TEST_F(ApplicationServiceTest, FocusDrivesThePauseState) {
  _service->ApplicationPausedChanged.Subscribe([this](bool p) { _pauses.push_back(p); });
  _engine.SetApplicationFocus(false);
  EXPECT_TRUE(_service->IsPaused());
  _engine.SetApplicationFocus(true);
  EXPECT_FALSE(_service->IsPaused());
  EXPECT_EQ(_pauses, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationServiceTest, ThePollRaisesOncePerChangeInRealTime) {
  _service->InternetConnectionChanged.Subscribe([this](bool c) { _changes.push_back(c); });
  _service->Init();
  // If the poll counted scaled time, the 5.2 seconds below would be worth only about 1.56 and the
  // changes would come too late.
  engine::Time::SetTimeScale(0.3f);
  RunSeconds(5.2f);
  EXPECT_TRUE(_changes.empty());  // unchanged: nothing raised
  _reachable = false;
  RunSeconds(5.0f);
  // A second stretch without a connection: the poll finds the same answer again and must not raise
  // another false.
  RunSeconds(5.0f);
  _reachable = true;
  RunSeconds(5.0f);
  EXPECT_EQ(_changes, (std::vector<bool>{false, true}));
}

TEST_F(ApplicationServiceTest, InitIsIdempotentAndDisposeUndoesIt) {
  engine::log::LogCapture log;
  _service->Init();
  _service->Init();
  // Both calls write the log line, yet the second adds no subscription, as the next check shows.
  EXPECT_EQ(log.Count("[APPLICATION SERVICE] Init"), 2u);
  EXPECT_EQ(_engine.LowMemory.SubscriberCount(), 1u);
  RunSeconds(5.2f);
  EXPECT_EQ(log.Count("UPDATE INTERNET CONNECTION"), 1u);  // one poll, not two

  _service->Dispose();
  EXPECT_EQ(_engine.LowMemory.SubscriberCount(), 0u);
  RunSeconds(5.2f);
  // The count stays where it was before Dispose, so polling has stopped.
  EXPECT_EQ(log.Count("UPDATE INTERNET CONNECTION"), 1u);
  _service->Init();
  EXPECT_EQ(_engine.LowMemory.SubscriberCount(), 1u);
}

TEST_F(ApplicationServiceTest, GetInternetConnectionStoresWithoutRaising) {
  _service->InternetConnectionChanged.Subscribe([this](bool c) { _changes.push_back(c); });
  EXPECT_TRUE(_service->IsInternetConnectionEnabled());
  _reachable = false;
  // Init was not called, so no poll runs: this call itself asks the probe and updates the stored
  // value that the next line reads.
  EXPECT_FALSE(_service->GetInternetConnection());
  EXPECT_FALSE(_service->IsInternetConnectionEnabled());
  EXPECT_TRUE(_changes.empty());
}

}  // namespace
}  // namespace bonebox
