/*
 * Listens to the spawn panel between enable and disable and passes each category change to the
 * analytics service and the log. The service arrives through Construct and may be absent.
 */
#include "game/sandbox/ui/SandboxWindowAnalytics.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/sandbox/ui/EntityCategory.h"
#include "game/sandbox/ui/UISpawnPanel.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void SandboxWindowAnalytics::OnEnable() {
  if (UISpawnPanel* panel = _uiEntitiesPanel.Get())
    _categoryChanged = panel->EntityCategoryChanged.Subscribe([this](EntityCategory* tab) { EntityCategoryChanged(tab); });
}

void SandboxWindowAnalytics::OnDisable() {
  // The panel may have gone before this component, in which case only the token is reset.
  if (UISpawnPanel* panel = _uiEntitiesPanel.Get()) panel->EntityCategoryChanged.Unsubscribe(_categoryChanged);
  _categoryChanged = {};
}

void SandboxWindowAnalytics::EntityCategoryChanged(const EntityCategory* category) {
  // A change to no tab has no type to report.
  if (!category) return;
  const EntityType type = category->EntityType();
  // Without a service the event is skipped, but the log line is still written.
  if (_analyticsService) _analyticsService->SendSandboxEntityPanelOpenedEvent(type);
  engine::log::Info(fmt::format("EntityCategory button pressed! {}", NameOf(type)));
}

ENGINE_REGISTER_COMPONENT(SandboxWindowAnalytics, "bonebox.SandboxWindowAnalytics")

}  // namespace bonebox
