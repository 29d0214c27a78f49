#pragma once
// A tabbed panel of the sandbox HUD: tab buttons and their panels in an ordered map set on the
// template. Showing it selects the first tab (highlighted, its panel shown); pressing a tab swaps
// the selected tab and panel for the pressed ones. Hiding it leaves the selection as it was.
#include <utility>

#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class UISandboxToolsPanel : public UIPanel {
 public:
  using ToolsPanels = engine::OrderedMap<engine::Handle<UIHighlightedButton>, engine::Handle<UIPanel>>;

  void Show() override;
  void Hide() override;
  void ToolPanelButtonClicked(UIHighlightedButton* button);

  UIHighlightedButton* CurrentButton() const { return _currentActivePanel.first.Get(); }
  UIPanel* CurrentPanel() const { return _currentActivePanel.second.Get(); }

  void OnDestroy() override { _buttons.UnbindAll(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_toolsPanels", &UISandboxToolsPanel::_toolsPanels);
  }

 private:
  UIPanel* PanelOf(const UIHighlightedButton* button) const;

  ToolsPanels _toolsPanels;
  std::pair<engine::Handle<UIHighlightedButton>, engine::Handle<UIPanel>> _currentActivePanel;
  ButtonBindings _buttons;
};

}  // namespace bonebox
