/*
 * Connects the weld buttons to the EntitiesWelder that Construct takes from the sandbox. Presses
 * go to the welder, and its two change events come back as button highlights. Show attaches both
 * directions before it switches the tool on; Hide detaches them before it switches the tool off.
 * Without a sandbox or welder the panel still shows, but its presses reach no tool.
 */
#include "game/sandbox/ui/UISandboxWeldPanel.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/sandbox/mode/Sandbox.h"

namespace bonebox {
void UISandboxWeldPanel::Construct(engine::Optional<Sandbox> sandbox) {
  _sandbox = sandbox.Get();
  if (Sandbox* live = _sandbox.Get()) _welder = live->GetSandboxToolByType<EntitiesWelder>();
}

void UISandboxWeldPanel::Show() {
  // A repeated Show must not leave a second set of bindings and subscriptions.
  Detach();
  _buttons.Bind(engine::Handle<UIButton>(_deleteButton.Get()), [this] {
    if (EntitiesWelder* welder = _welder.Get()) welder->DeleteConnection();
  });
  auto pin = [this] {
    if (EntitiesWelder* welder = _welder.Get()) welder->Weld();
  };
  _buttons.Bind(engine::Handle<UIButton>(_beamButton.Get()), pin);
  _buttons.Bind(engine::Handle<UIButton>(_ropeButton.Get()), pin);
  _buttons.Bind(engine::Handle<UIButton>(_beamToolButton.Get()), [this] { SelectMode(WeldMode::Beam); });
  _buttons.Bind(engine::Handle<UIButton>(_ropeToolButton.Get()), [this] { SelectMode(WeldMode::Rope); });
  EntitiesWelder* welder = _welder.Get();
  if (welder) {
    // Remembers the welder actually subscribed to, since the tokens belong to its events; Detach
    // uses this handle and not _welder.
    _listened = welder;
    _targetToken = welder->HasWeldTargetChanged.Subscribe([this](bool has) { HasWeldTargetChanged(has); });
    _connectionToken = welder->HasDeleteConnectionChanged.Subscribe([this](bool has) { HasDeleteConnectionChanged(has); });
    welder->Activate();
    if (Sandbox* sandbox = _sandbox.Get()) sandbox->ActivateSandboxTool(welder);
    // The mode is read from the welder, so the buttons match it whatever they showed before.
    ApplyViewByWeldMode(welder->CurrentWeldMode());
  }
  UISandboxPanel::Show();
}

void UISandboxWeldPanel::Hide() {
  Detach();
  if (EntitiesWelder* welder = _welder.Get()) welder->Deactivate();
  UISandboxPanel::Hide();
}

void UISandboxWeldPanel::Detach() {
  _buttons.UnbindAll();
  if (EntitiesWelder* welder = _listened.Get()) {
    welder->HasWeldTargetChanged.Unsubscribe(_targetToken);
    welder->HasDeleteConnectionChanged.Unsubscribe(_connectionToken);
  }
  // Cleared so that a second Detach, as from OnDestroy after Hide, unsubscribes nothing.
  _listened = nullptr;
  _targetToken = {};
  _connectionToken = {};
}

void UISandboxWeldPanel::SelectMode(WeldMode mode) {
  if (EntitiesWelder* welder = _welder.Get()) welder->SetMode(mode);
  ApplyViewByWeldMode(mode);
}

void UISandboxWeldPanel::ApplyViewByWeldMode(WeldMode mode) {
  const bool rope = mode == WeldMode::Rope;
  items::SetShown(_beamButton, !rope);
  items::SetShown(_ropeButton, rope);
  items::SetHighlighted(_beamToolButton, !rope);
  items::SetHighlighted(_ropeToolButton, rope);
}

void UISandboxWeldPanel::HasWeldTargetChanged(bool hasTarget) {
  items::SetHighlighted(_beamButton, hasTarget);
  items::SetHighlighted(_ropeButton, hasTarget);
}

void UISandboxWeldPanel::HasDeleteConnectionChanged(bool hasConnection) { items::SetHighlighted(_deleteButton, hasConnection); }

ENGINE_REGISTER_COMPONENT(UISandboxWeldPanel, "bonebox.UISandboxWeldPanel")

}  // namespace bonebox
