#pragma once
// Reports which catalogue category the player opens in the sandbox's spawn panel, while the
// panel's window is shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace bonebox {

class EntityCategory;
class IAnalyticsService;
class UISpawnPanel;

class SandboxWindowAnalytics : public engine::Component {
 public:
  void Construct(IAnalyticsService* analyticsService) { _analyticsService = analyticsService; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_uiEntitiesPanel", &SandboxWindowAnalytics::_uiEntitiesPanel);
  }

 private:
  void EntityCategoryChanged(const EntityCategory* category);

  engine::Handle<UISpawnPanel> _uiEntitiesPanel;
  IAnalyticsService* _analyticsService = nullptr;
  engine::SubscriptionToken _categoryChanged;
};

}  // namespace bonebox
