#include "game/core/testing/FPScount.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void FPScount::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
  // Rounded up, with a thousandth of slack so that a steady 30 fps reads 30 and not 31.
  if (fpsText && deltaTime > 0)
    fpsText->SetText("FPS:" + std::to_string(static_cast<int>(std::ceil(1.0f / deltaTime - 1e-3f))));
}

ENGINE_REGISTER_COMPONENT(FPScount, "bonebox.FPScount")

}  // namespace bonebox
