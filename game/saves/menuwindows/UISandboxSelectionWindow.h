#pragma once
// The location selection that the main menu's Play opens over the menu: the grid of locations
// and the selected one's preview with its Play. Each opening lists the catalogue afresh, from the
// beginning of the scroll.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UISandboxSelectionWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_locationsScrollContent", &UISandboxSelectionWindow::_locationsScrollContent);
    f.Field("_UILocationPreviewPanel", &UISandboxSelectionWindow::_UILocationPreviewPanel);
    f.Field("_UISandboxLocationsPanel", &UISandboxSelectionWindow::_UISandboxLocationsPanel);
  }

 private:
  engine::Handle<engine::Transform> _locationsScrollContent;
  engine::Handle<UIPanel> _UILocationPreviewPanel;
  engine::Handle<UIPanel> _UISandboxLocationsPanel;
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
