/*
 * Turns linear progress into eased progress with one formula per curve. The ends are settled
 * before the switch, so its formulas only see t strictly between 0 and 1. Many in-out curves are
 * made from their "in" form by InOut, and the bounces all come from OutBounce.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves the curve it is given, so the in-out form uses a larger constant to deepen its dip.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  // Four parabolas with one steepness, each shifted and raised to meet its neighbour. Since n
  // equals d squared, the first reaches 1 at t = 1/d, and the second starts there at 0.25 + 0.75 =
  // 1.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The in-out form of any "in" curve: the first half eases in, the second mirrors it.
template <class F>
float InOut(float t, F in) {
  // With x * x, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875. The halves
  // meet at 0.5 only if the curve returns 1 at 1.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Pow(float t, int n) { return std::pow(t, static_cast<float>(n)); }

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // A flash ends where it began; every other curve ends exactly on its target.
  if (ease == Ease::Flash) return t <= 0 || t >= 1 ? 0 : std::sin(t * kPi);
  // Exact ends whatever the curve, so a finished tween lands on its target.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return Pow(t, 3);
    case Ease::OutCubic: return 1 - Pow(1 - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return Pow(x, 3); });
    case Ease::InQuart: return Pow(t, 4);
    case Ease::OutQuart: return 1 - Pow(1 - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return Pow(x, 4); });
    case Ease::InQuint: return Pow(t, 5);
    case Ease::OutQuint: return 1 - Pow(1 - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return Pow(x, 5); });
    // The formula gives 2^-10, about 0.001, at t = 0, so it relies on the early return for an
    // exact start.
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    // Goes below 0 before rising: at t = 0.5 it is about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
    case Ease::InOutBack:
      return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
    case Ease::InElastic:
      // The sine repeats every 0.3 of t, and the 10.75 offset puts it at -1 when t = 1, so the
      // curve arrives at 1.
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic:
      return InOut(t, [](float x) {
        return x <= 0 ? 0.0f : -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
      });
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    case Ease::Flash: break;  // above
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace engine
