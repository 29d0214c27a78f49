/*
 * Registers a script wait that clears ads off the screen and then lets a spell without ads pass. A
 * poll that finds ads clicks those whose countdown is over and clears the timer; a poll that finds
 * none starts the timer or compares it. The timer outlives the single poll through a shared
 * pointer.
 */
#include "app/runtime/MenuWindowsScriptActions.h"

#include <memory>
#include <optional>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/telemetry/ads/PlaceholderAdWindow.h"

namespace bonebox::app {

namespace {

engine::Button* CloseButtonOf(PlaceholderAdWindow& ad) {
  for (engine::Button* button : ad.gameObject().GetComponentsInChildren<engine::Button>())
    if (button->gameObject().name() == "CloseButton") return button;
  return nullptr;
}

}  // namespace

void RegisterMenuWindowsScriptActions(engine::Engine& engine) {
  // When the screen was last seen without an ad; reset whenever one shows.
  auto quietSince = std::make_shared<std::optional<float>>();
  SessionScript::RegisterWait("dismissAds", [&engine, quietSince](const engine::Json& step) {
    const auto quiet = Number(step.value("quiet", engine::Json(1.5)), "quiet", 0, 60);
    // A wait can only answer true or false, so an unusable "quiet" falls back to the default.
    const float needed = quiet ? static_cast<float>(*quiet) : 1.5f;
    const float now = engine::Time::realtimeSinceStartup();
    const auto ads = engine.FindObjectsOfType<PlaceholderAdWindow>();
    if (!ads.empty()) {
      quietSince->reset();
      for (PlaceholderAdWindow* ad : ads) {
        if (ad->secondsLeft() > 0) continue;
        if (engine::Button* close = CloseButtonOf(*ad)) engine::EventSystem::Of(engine).SimulateClick(*close);
      }
      // Even after a click the quiet time starts only at a later poll that finds no ad.
      return false;
    }
    if (!*quietSince) *quietSince = now;
    // With 1.5 s needed and the first quiet poll at 10.0, the wait ends at the first poll from
    // 11.5 on.
    if (now - **quietSince < needed) return false;
    quietSince->reset();  // the next step of this kind starts afresh
    return true;
  });
}

}  // namespace bonebox::app
