/*
 * Reads the stored setting again on each graphics change and once on enabling, which catches up
 * with changes missed while disabled. The event is reached statically and its callback captures
 * this component, so OnDisable has to unsubscribe.
 */
#include "game/meta/menus/FrameRateCounterSwitch.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/GameSettingsService.h"
#include "game/core/services/settings/GraphicsSettings.h"

namespace bonebox {

void FrameRateCounterSwitch::OnEnable() {
  _changed = GraphicsSettings::GraphicsSettingsChanged().Subscribe([this] { Apply(); });
  Apply();
}

void FrameRateCounterSwitch::OnDisable() { GraphicsSettings::GraphicsSettingsChanged().Unsubscribe(_changed); }

void FrameRateCounterSwitch::Apply() {
  engine::GameObject* counter = _counter.Get();
  if (!counter || !_gameSettingsService) return;
  counter->SetActive(_gameSettingsService->GraphicsSettings().GetShowFPSState());
}

ENGINE_REGISTER_COMPONENT(FrameRateCounterSwitch, "bonebox.FrameRateCounterSwitch")

}  // namespace bonebox
