/*
 * Checks that one call to SetTimeValue moves the engine's time scale, its fixed step and the
 * master pitch together and announces the change once. The table runs the same test over the ends,
 * the middle and values outside the range, with a fake audio group that records what it is told.
 * The last test runs the service with no group.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/core/services/TimeService.h"

namespace bonebox {
namespace {

class RecordingGroup : public IMasterAudioGroup {
 public:
  // The view need not outlive the call, so the name is copied into the map's own key.
  bool SetExposedFloat(std::string_view parameter, float value) override {
    values[std::string(parameter)] = value;
    return true;
  }
  std::map<std::string, float> values;
};

// `value` is the input; the other four are the expected results, `reported` being the value after
// it was limited.
struct TimeCase {
  float value;
  float scale;
  float fixedStep;
  float pitch;
  float reported;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << "value " << c.value; }

class TimeServiceTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeServiceTest, SetsScaleStepAndPitchTogether) {
  const TimeCase c = GetParam();
  std::vector<float> raised;
  RecordingGroup group;
  engine::Engine engine;
  TimeService service(&group);
  service.TimeValueChanged.Subscribe([&](float v) { raised.push_back(v); });

  service.SetTimeValue(c.value);

  EXPECT_NEAR(engine::Time::timeScale(), c.scale, 1e-6f);
  EXPECT_NEAR(engine::Time::fixedDeltaTime(), c.fixedStep, 1e-6f);
  EXPECT_NEAR(group.values.at("Pitch"), c.pitch, 1e-5f);
  // Fatal, since the next line reads the first element; it also rules out a second announcement
  // for one call.
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_NEAR(raised[0], c.reported, 1e-5f);
  EXPECT_NEAR(service.CurentTimeValue(), c.reported, 1e-5f);
}

// The rows fit scale = 0.3 + 0.7 * value, step = 0.02 * scale and pitch = 0.02 + 0.98 * scale. For
// 0.5 that is 0.65, 0.013 and 0.657. Inputs are limited to 0..1, so -5 gives the row of 0 and 3
// the row of 1.
INSTANTIATE_TEST_SUITE_P(Values, TimeServiceTest,
                         ::testing::Values(TimeCase{0.0f, 0.3f, 0.006f, 0.314f, 0.0f},
                                           TimeCase{-5.0f, 0.3f, 0.006f, 0.314f, 0.0f},
                                           TimeCase{3.0f, 1.0f, 0.02f, 1.0f, 1.0f},
                                           TimeCase{1.0f, 1.0f, 0.02f, 1.0f, 1.0f},
                                           TimeCase{0.5f, 0.65f, 0.013f, 0.657f, 0.5f}));

TEST(TimeServiceLifecycleTest, LogsItsConstructionAndRunsWithoutAudio) {
  engine::log::LogCapture log;
  engine::Engine engine;
  // A null group is allowed: scale changes must still work when there is no pitch to set.
  TimeService service(nullptr);
  EXPECT_TRUE(log.Contains("TimeService initialized!"));
  service.SetTimeValue(0.0f);
  service.SetNormalTimeValue();
  EXPECT_FLOAT_EQ(service.CurentTimeScale(), 1.0f);
}

}  // namespace
}  // namespace bonebox
