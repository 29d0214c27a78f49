/*
 * Keeps the entrails meshes in step with the gore setting: OnEnable subscribes and applies the
 * current state, each change applies it again, and OnDisable stops listening.
 */
#include "game/combat/gore/ActivateCharacterEntrailsBySettings.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void ActivateCharacterEntrailsBySettings::OnEnable() {
  if (!_subscribed) {
    _token = GoreSettings::GoreSettingsChanged().Subscribe([this] { Apply(); });
    _subscribed = true;
  }
  // Applied on every enable, as changes made while disabled were not heard.
  Apply();
}

void ActivateCharacterEntrailsBySettings::OnDisable() {
  if (_subscribed) GoreSettings::GoreSettingsChanged().Unsubscribe(_token);
  _subscribed = false;
}

void ActivateCharacterEntrailsBySettings::Apply() {
  MeshRenderersContainer* entrails = _entrailsMeshContainer.Get();
  if (!entrails) return;
  // Without a settings service the entrails stay hidden.
  const bool advanced = _gameSettingsService && _gameSettingsService->GoreSettings().GetAdvancedGoreState();
  if (advanced)
    entrails->Show();
  else
    entrails->Hide();
}

ENGINE_REGISTER_COMPONENT(ActivateCharacterEntrailsBySettings, "bonebox.ActivateCharacterEntrailsBySettings")

}  // namespace bonebox
