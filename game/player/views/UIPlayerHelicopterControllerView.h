#pragma once
// The buttons for a helicopter the player flies: with guns, the shot buttons and the fire-mode
// row (pressing a button selects its gun), aim or relax while a gun is selected; without guns,
// neither the shot buttons nor the row.
#include "game/player/controllers/HelicopterController.h"
#include "game/player/views/UIGunnedControllerView.h"

namespace bonebox {

class UIPlayerHelicopterControllerView : public UIGunnedControllerView<HelicopterController> {
 public:
  void Init() override;
};

}  // namespace bonebox
