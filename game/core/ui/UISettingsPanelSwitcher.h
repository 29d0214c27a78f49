#pragma once
// Tabs: each record pairs a tab button with the objects of its content. Exactly one record is
// active at a time, its button highlighted; enabling the switcher activates the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

struct UISettingsPanel {
  UISettingsPanel() = default;
  // A copy (from a template) gets its own, empty event.
  UISettingsPanel(const UISettingsPanel& other)
      : _panelButton(other._panelButton), _panelObjects(other._panelObjects), IsActive(other.IsActive) {}
  UISettingsPanel& operator=(const UISettingsPanel& other) {
    _panelButton = other._panelButton;
    _panelObjects = other._panelObjects;
    IsActive = other.IsActive;
    return *this;
  }

  engine::Event<UISettingsPanel*> PanelActivated;
  engine::Handle<UIHighlightedButton> _panelButton;
  std::vector<engine::Handle<engine::GameObject>> _panelObjects;
  bool IsActive = false;

  void Activate();
  void Deactivate();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_panelButton", &UISettingsPanel::_panelButton);
    f.Field("_panelObjects", &UISettingsPanel::_panelObjects);
  }
};

class UISettingsPanelSwitcher : public engine::Component {
 public:
  const std::vector<UISettingsPanel>& panels() const { return _UISettingsPanels; }
  void SetPanels(std::vector<UISettingsPanel> panels) { _UISettingsPanels = std::move(panels); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_UISettingsPanels", &UISettingsPanelSwitcher::_UISettingsPanels);
  }

 private:
  struct Subscriptions {
    engine::SubscriptionToken button;
    engine::SubscriptionToken activated;
  };
  void ReactOnPanelActivated(UISettingsPanel* activated);

  std::vector<UISettingsPanel> _UISettingsPanels;
  std::vector<Subscriptions> _subscriptions;
};

}  // namespace bonebox
