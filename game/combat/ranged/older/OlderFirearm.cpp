#include "game/combat/ranged/older/OlderFirearm.h"

#include "engine/core/Time.h"

namespace bonebox::older {

namespace {
// A shot falls due this close to its time counts as due, so float steps do not slip a frame.
constexpr float kDueTolerance = 1e-4f;
}  // namespace

void Firearm::OnEnable() {
  if (_reloadOnEnable) Reload();
}

void Firearm::StartShooting() {
  StopShooting();
  _shooting = StartSequence(Shooting());
}

void Firearm::StopShooting() {
  StopSequence(_shooting);
  _shooting = {};
}

engine::Sequence Firearm::Shooting() {
  // Shots fall due on a fixed schedule from the first, so the cadence does not drift by rounding
  // each wait up to a frame.
  float due = engine::Time::time();
  for (;;) {
    while (engine::Time::time() >= due - kDueTolerance) {
      TryShot(_projectilePosition.Get());
      if (_fireRate <= 0) co_return;  // no cadence: a single shot
      due += 60.0f / _fireRate;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace bonebox::older
