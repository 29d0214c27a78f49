/*
 * Spreads one slow-motion value over time scale, physics step and sound pitch, then tells
 * listeners the value read back from the engine.
 */
#include "game/core/services/TimeService.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace bonebox {

TimeService::TimeService(IMasterAudioGroup* masterGroup) : _masterGroup(masterGroup) {
  engine::log::Info("TimeService initialized!");
}

float TimeService::CurentTimeScale() const { return engine::Time::timeScale(); }

float TimeService::CurentTimeValue() const {
  return std::clamp((engine::Time::timeScale() - kMinimumScale) / kScaleSpan, 0.0f, 1.0f);
}

void TimeService::SetTimeValue(float value) {
  // A value of 0.5 gives scale 0.3 + 0.7 * 0.5 = 0.65, a step of 0.013 and a pitch of 0.657.
  const float scale = value < 0.0f ? kMinimumScale : kMinimumScale + kScaleSpan * std::min(value, 1.0f);
  engine::Time::SetTimeScale(scale);
  engine::Time::SetFixedDeltaTime(kFixedStepAtNormalSpeed * engine::Time::timeScale());
  if (_masterGroup) _masterGroup->SetExposedFloat("Pitch", kPitchFloor + kPitchSpan * std::min(scale, 1.0f));
  TimeValueChanged.Raise(CurentTimeValue());
}

}  // namespace bonebox
