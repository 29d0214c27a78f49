#pragma once
// The workshop: the shared map saves to download and play, over the main menu or a location. A
// change of connectivity while it is open lists the maps again from a fresh fetch.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class ApplicationService;
class IAnalyticsService;
class IUIService;
class UIMapSavesPanel;

class UIWorkshopWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, ApplicationService* applicationService, IAnalyticsService* analyticsService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  UIMapSavesPanel* SavesPanel() const { return _savesPanel.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_savesPanel", &UIWorkshopWindow::_savesPanel);
  }

 private:
  void ConnectionChanged();

  engine::Handle<UIMapSavesPanel> _savesPanel;
  IUIService* _uiService = nullptr;
  ApplicationService* _applicationService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  engine::SubscriptionToken _connectionChanged;
};

}  // namespace bonebox
