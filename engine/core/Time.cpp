/*
 * Forwards each static call to the `TimeState` of the engine that `Engine::Current()` returns, so
 * nothing is stored here and a current engine is needed.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

static TimeState& State() { return Engine::Current().time(); }

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// The clock is kept as a double and narrowed only here: past 2^18 seconds, about three days,
// neighbouring floats are 1/32 s apart.
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
// Bounds keep the step count per frame sane: below 1 ms a frame would run hundreds of steps.
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::clamp(seconds, 0.0001f, 1.0f); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
// Zero is kept as a valid scale, and a negative one becomes zero.
void Time::SetTimeScale(float scale) { State().timeScale = std::clamp(scale, 0.0f, 100.0f); }
uint64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

}  // namespace engine
