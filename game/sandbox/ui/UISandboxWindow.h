#pragma once
// The window of the sandbox mode: one tab per tool panel (the catalogue and the tools), exactly
// one panel shown at a time, its tab highlighted. Every opening starts at the initial tab, with
// every other panel hidden and so its tool off. The close button leaves the sandbox mode: the
// player gets the character back, and the character mode's windows open again.
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class ApplicationService;
class IAdvertisingService;
class IAnalyticsService;
class IUIService;
class Sandbox;

class UISandboxWindow : public UIWindow {
 public:
  using ToolPanels = engine::OrderedMap<engine::Handle<UIHighlightedButton>, engine::Handle<UIPanel>>;

  void Construct(IUIService* uiService, IAnalyticsService* analyticsService, engine::Optional<Sandbox> sandbox,
                 IAdvertisingService* advertisingService, ApplicationService* applicationService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void ToolButtonClicked(UIHighlightedButton* button);
  void DisablePanel(UIHighlightedButton* button);
  void EnablePanel(UIHighlightedButton* button);

  UIHighlightedButton* CurentActivatedToolPanelButton() const { return _curentActivatedToolPanelButton.Get(); }
  const ToolPanels& Panels() const { return _toolPanels; }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_initialButton", &UISandboxWindow::_initialButton);
    f.Field("_toolPanels", &UISandboxWindow::_toolPanels);
  }

 private:
  UIPanel* PanelOf(const UIHighlightedButton* button) const;

  engine::Handle<UIHighlightedButton> _initialButton;
  ToolPanels _toolPanels;
  engine::Handle<UIHighlightedButton> _curentActivatedToolPanelButton;

  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  engine::Handle<Sandbox> _sandbox;
  IAdvertisingService* _advertisingService = nullptr;
  ApplicationService* _applicationService = nullptr;  // held, not used
  ButtonBindings _buttons;
};

}  // namespace bonebox
