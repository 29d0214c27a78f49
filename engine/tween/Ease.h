#pragma once
// Easing curves: each maps linear progress t in [0, 1] to eased progress, 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between).
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // A flash: out to the end value by the middle and back to the start at the end, so a looped
  // flash pulses. The only curve that ends where it began.
  Flash,
};

float EvaluateEase(Ease ease, float t);

}  // namespace engine
