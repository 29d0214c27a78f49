#pragma once
// Where a location places the player and its spawned entities; set on the scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

class SceneRootsProvider : public engine::Component {
 public:
  engine::Transform* PlayerSpawnPoint() const { return _playerSpawnPoint.Get(); }
  engine::Transform* EntitiesRoot() const { return _entitiesRoot.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("PlayerSpawnPoint", &SceneRootsProvider::_playerSpawnPoint);
    f.Field("EntitiesRoot", &SceneRootsProvider::_entitiesRoot);
  }

 private:
  engine::Handle<engine::Transform> _playerSpawnPoint;
  engine::Handle<engine::Transform> _entitiesRoot;
};

}  // namespace bonebox
