/*
 * Sends one fixed report on start, the same value as number and text, without a flush.
 */
#include "game/meta/sceneanalytics/MainMenuStart.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void MainMenuStart::Start() {
  _analytics.Send("main_menu", {{"days_since_reg", 10}}, JsonTextOfMembers({{"days_since_reg", "10"}}), false);
}

ENGINE_REGISTER_COMPONENT(MainMenuStart, "bonebox.MainMenuStart")

}  // namespace bonebox
