#include "game/meta/sceneanalytics/LevelStartAnalitycs.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {
// The days since registration these reports carry, as the back ends expect them from here.
constexpr int kDaysSinceReg = 0;
}  // namespace

void LevelStartAnalitycs::Start() {
  _started = true;
  const std::string level = std::to_string(_levelID);
  _analytics.Send("level_start", {{"level", _levelID}, {"days_since_reg", kDaysSinceReg}},
                  JsonTextOfMembers({{"level", level}, {"days_since_reg", std::to_string(kDaysSinceReg)}}), true);
  _countLevelPlayTime = StartSequence(CountLevelPlayTime());
}

engine::Sequence LevelStartAnalitycs::CountLevelPlayTime() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    ++_playedSeconds;
  }
}

void LevelStartAnalitycs::OnDestroy() {
  // A level that never started (its scene went before the first frame) has nothing to end.
  if (!_started) return;
  const std::string level = std::to_string(_levelID);
  _analytics.Send("level_complete",
                  {{"level", _levelID}, {"time_spent", _playedSeconds}, {"days_since_reg", kDaysSinceReg}},
                  JsonTextOfMembers({{"level", level},
                                     {"time_spent", std::to_string(_playedSeconds)},
                                     {"days_since_reg", std::to_string(kDaysSinceReg)}}),
                  true);
  if (_countLevelPlayTime) StopSequence(_countLevelPlayTime);
  _countLevelPlayTime = {};
  engine::log::Info("Level " + level + " playtime: " + std::to_string(_playedSeconds));
  engine::log::Info("Level " + level + " analytics sended");
}

ENGINE_REGISTER_COMPONENT(LevelStartAnalitycs, "bonebox.LevelStartAnalitycs")

}  // namespace bonebox
