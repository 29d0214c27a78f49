#include "game/core/testing/FPScount.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void FPScount::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
  if (!fpsText || deltaTime <= 0) return;
  // Rounded up, with a thousandth of slack so that a steady 30 fps reads 30 and not 31.
  const int rate = static_cast<int>(std::ceil(1.0f / deltaTime - 1e-3f));
  // The text is made anew only when the rate changes, not every frame.
  if (rate == _shownRate) return;
  _shownRate = rate;
  fpsText->SetText("FPS:" + std::to_string(rate));
}

ENGINE_REGISTER_COMPONENT(FPScount, "bonebox.FPScount")

}  // namespace bonebox
