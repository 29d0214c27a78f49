/*
 * Keeps the exploder tool's active state in step with the panel's visibility. Show attaches the
 * button listeners and then activates the tool; Hide detaches them, deactivates the tool and
 * closes the sub-panel. The explode button goes through ButtonBindings, while the two plain engine
 * buttons are tracked in _clicks.
 */
#include "game/sandbox/ui/UISandboxExploderPanel.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/sandbox/mode/Sandbox.h"

namespace bonebox {

void UISandboxExploderPanel::Construct(engine::Optional<Sandbox> sandbox) {
  _sandbox = sandbox.Get();
  // Without a sandbox the handle stays empty: the panel still shows and hides, and the explode
  // button does nothing.
  if (Sandbox* live = _sandbox.Get()) _exploder = live->GetSandboxToolByType<ExploderTool>();
}

void UISandboxExploderPanel::Show() {
  if (IsShowed()) return;
  UISandboxPanel::Show();
  _buttons.Bind(_explodeButton, [this] { ExplodeButtonClicked(); });
  Listen(_parametersButton, &UISandboxExploderPanel::OnParametersButtonPressed);
  Listen(_hidePanelButton, &UISandboxExploderPanel::OnHidePanelButtonPressed);
  if (ExploderTool* exploder = _exploder.Get()) exploder->Activate();
}

void UISandboxExploderPanel::Hide() {
  UISandboxPanel::Hide();
  Detach();
  if (ExploderTool* exploder = _exploder.Get()) exploder->Deactivate();
  DeactivateParametersPanel();
}

void UISandboxExploderPanel::Listen(const engine::Handle<engine::Button>& button, void (UISandboxExploderPanel::*handler)()) {
  engine::Button* live = button.Get();
  if (!live) return;
  // Removing a listener needs both the button and its token, so they are stored as a pair.
  _clicks.push_back({button, live->onClick.AddListener([this, handler] { (this->*handler)(); })});
}

void UISandboxExploderPanel::Detach() {
  // OnDestroy comes here too, because the listeners capture `this`; a repeated call finds the list
  // empty.
  _buttons.UnbindAll();
  for (ClickListener& click : _clicks)
    if (engine::Button* button = click.button.Get()) button->onClick.RemoveListener(click.token);
  _clicks.clear();
}

void UISandboxExploderPanel::ExplodeButtonClicked() {
  if (ExploderTool* exploder = _exploder.Get()) exploder->Explode();
}

void UISandboxExploderPanel::ActivateParametersPanel() { items::SetShown(_panel, true); }

void UISandboxExploderPanel::DeactivateParametersPanel() { items::SetShown(_panel, false); }

ENGINE_REGISTER_COMPONENT(UISandboxExploderPanel, "bonebox.UISandboxExploderPanel")

}  // namespace bonebox
