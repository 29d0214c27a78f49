#pragma once
// Shows the character's entrails meshes only while advanced gore is switched on, and follows the
// switch at once while the character is in the scene.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/services/GameSettingsService.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox {

class ActivateCharacterEntrailsBySettings : public engine::Component {
 public:
  void Construct(GameSettingsService* gameSettingsService) { _gameSettingsService = gameSettingsService; }
  void SetEntrails(MeshRenderersContainer* entrails) { _entrailsMeshContainer = entrails; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_entrailsMeshContainer", &ActivateCharacterEntrailsBySettings::_entrailsMeshContainer);
  }

 private:
  void Apply();

  engine::Handle<MeshRenderersContainer> _entrailsMeshContainer;
  GameSettingsService* _gameSettingsService = nullptr;
  engine::SubscriptionToken _token;
  bool _subscribed = false;
};

}  // namespace bonebox
