#pragma once
// Switches a driver model between its standard and its festive look by the player's festive-skin
// setting: while enabled it follows every switch of the setting at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox {

class GameSettingsService;

class PlayerDriverSantaSkin final : public engine::Component {
 public:
  void Construct(engine::Optional<GameSettingsService> gameSettingsService) { _gameSettingsService = gameSettingsService; }
  // The festive renderers with the setting at 1, the standard ones otherwise; without settings
  // the standard look.
  void ApplyPlayerSantaSkin();
  void PlayerSettingsChangedReact() { ApplyPlayerSantaSkin(); }

  void OnEnable() override;
  void OnDisable() override;

  void SetContainers(MeshRenderersContainer* standard, MeshRenderersContainer* santa) {
    _standartMeshRenderersContainer = standard;
    _santaMeshRenderersContainer = santa;
  }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_standartMeshRenderersContainer", &PlayerDriverSantaSkin::_standartMeshRenderersContainer);
    f.Field("_santaMeshRenderersContainer", &PlayerDriverSantaSkin::_santaMeshRenderersContainer);
  }

 private:
  engine::Handle<MeshRenderersContainer> _standartMeshRenderersContainer;
  engine::Handle<MeshRenderersContainer> _santaMeshRenderersContainer;
  GameSettingsService* _gameSettingsService = nullptr;
  engine::SubscriptionToken _settingsToken;
};

}  // namespace bonebox
