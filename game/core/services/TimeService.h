#pragma once
// Slow motion: one value in 0..1 sets the engine's time scale, the physics step and the pitch of
// every game sound together. The engine's time scale is the only state.
#include "engine/core/Event.h"
#include "game/core/services/IMasterAudioGroup.h"

namespace bonebox {

class TimeService {
 public:
  static constexpr float kMinimumScale = 0.3f;
  static constexpr float kScaleSpan = 0.7f;
  static constexpr float kFixedStepAtNormalSpeed = 0.02f;
  static constexpr float kPitchFloor = 0.02f;
  static constexpr float kPitchSpan = 0.98f;

  // `masterGroup` may be null while the game runs without audio: the pitch is then not driven.
  explicit TimeService(IMasterAudioGroup* masterGroup);

  engine::Event<float> TimeValueChanged;

  float CurentTimeScale() const;
  // (time scale - 0.3) / 0.7, clamped to 0..1.
  float CurentTimeValue() const;
  // 0 is the slowest motion (scale 0.3), 1 and above normal speed; negative values count as 0.
  void SetTimeValue(float value);
  void SetNormalTimeValue() { SetTimeValue(1.0f); }

 private:
  IMasterAudioGroup* _masterGroup;
};

}  // namespace bonebox
