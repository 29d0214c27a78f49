#pragma once
// The pools of decals, one per template. Decals always ask with priority 0. After every scene
// load each pool rebuilds the copies that died with the objects they sat on and takes every decal
// back; clearing a location calls `ReturnAllDecalsToPools`.
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/ObjectPool.h"
#include "game/effects/core/ObjectPoolGroup.h"
#include "game/effects/interactions/ThudraDecal.h"

namespace bonebox {

class ThudraDecalPool : public ObjectPool<ThudraDecalBase> {
 public:
  static ObjectPoolGroup<ThudraDecalPool, ThudraDecalBase>& poolGroup();

  static void PreloadPoolForDecal(const EffectTemplate& decalTemplate);
  static ThudraDecalBase* CreateDecal(const DecalInteractionResult& collisionResult, const engine::Vector3& point,
                                      const engine::Vector3& normal);
  static void ReturnAllDecalsToPools();

  // Rebuilds lost copies, then frees every decal.
  void SceneLoadedReact();

  void Awake() override;
  void OnDestroy() override;

 private:
  static ThudraDecalPool* PoolFor(const EffectTemplate& decalTemplate);
  engine::SubscriptionToken _sceneLoaded;
};

}  // namespace bonebox
