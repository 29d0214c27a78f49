/*
 * Shows one of two renderer containers and hides the other, depending on a player setting. The
 * choice is made on enabling and again on each settings change until disabling drops the
 * subscription.
 */
#include "game/player/standalone/PlayerDriverSantaSkin.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/GameSettingsService.h"

namespace bonebox {

void PlayerDriverSantaSkin::OnEnable() {
  _settingsToken = PlayerSettings::PlayerSettingsChanged().Subscribe([this] { PlayerSettingsChangedReact(); });
  // Changes made while disabled were not heard, so the look is brought up to date here.
  ApplyPlayerSantaSkin();
}

void PlayerDriverSantaSkin::OnDisable() {
  PlayerSettings::PlayerSettingsChanged().Unsubscribe(_settingsToken);
  _settingsToken = {};
}

void PlayerDriverSantaSkin::ApplyPlayerSantaSkin() {
  // A missing service short-circuits to the standard look.
  const bool festive = _gameSettingsService && _gameSettingsService->PlayerSettings().GetPlayerSantaSkinState();
  MeshRenderersContainer* standard = _standartMeshRenderersContainer.Get();
  MeshRenderersContainer* santa = _santaMeshRenderersContainer.Get();
  if (festive) {
    if (santa) santa->Show();
    if (standard) standard->Hide();
  } else {
    if (santa) santa->Hide();
    if (standard) standard->Show();
  }
}

ENGINE_REGISTER_COMPONENT(PlayerDriverSantaSkin, "bonebox.PlayerDriverSantaSkin")

}  // namespace bonebox
