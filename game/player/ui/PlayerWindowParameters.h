#pragma once
// What a caller may ask of the player window when it opens it, passed in its parameter list:
//
//   uiService->OpenWindow<UIPlayerWindow>(PlayerWindowParameters::HideTimeController);
#include <cstdint>

namespace bonebox {

enum class PlayerWindowParameters : int32_t {
  HideTimeController = 0,
  HideCameraModeChangeViewButton = 1,
  HideMindControllButton = 2,
};

}  // namespace bonebox
