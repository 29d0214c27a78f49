#pragma once
// The clock of a running engine. `Engine::Step(realDt)` advances it; tests pass fixed deltas, so
// a session is deterministic. Game code reads it through the static `Time` facade.
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;           // scaled; inside a fixed step it reads the step
  float unscaledDeltaTime = 0;
  double time = 0;               // scaled seconds since start (fixed time inside a step)
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;          // scaled time of the last fixed step
  float fixedDeltaTime = 0.02f;  // scaled seconds per physics step
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // the most a frame catches up
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedTimeStep = false;
  float lastFrameStepTime = 0;   // summed step time of the current frame
  int lastFrameStepCount = 0;

  double frameTime = 0;          // scaled time of the frame, restored after each step
  float frameDeltaTime = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
