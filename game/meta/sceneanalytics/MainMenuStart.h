#pragma once
// Reports the main menu's appearance ("main_menu" with 10 days since registration) straight to
// back ends A and B when its scene starts, beside the menu's own report through the analytics
// service: the back ends get both.
#include "engine/core/Component.h"
#include "game/meta/sceneanalytics/DirectAnalytics.h"

namespace bonebox {

class MainMenuStart : public engine::Component {
 public:
  void Start() override;

 private:
  DirectAnalytics _analytics;
};

}  // namespace bonebox
