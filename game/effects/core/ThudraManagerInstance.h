/*
 * Forwards static calls to the manager held in one shared handle. Most go through Get(), which
 * creates the manager if needed, so even a plain query can add a game object to the running
 * engine. Managers enter and leave the handle through SetInstance and ClearInstance, which
 * ThudraManager calls from Awake and OnDestroy.
 */
#pragma once
// Static access to the active manager. Triggers, interactions and materials reach the manager
// only through here; the first use creates a manager named "Thudra Manager" when none is active.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/effects/core/ThudraManager.h"

namespace bonebox {

class ThudraManagerInstance {
 public:
  static ThudraManager* GetInstance(bool createIfNull);
  static void SetInstance(ThudraManager* inst);
  static void ClearInstance(ThudraManager* inst);
  // Asks without creating, unlike the forwarding calls below.
  static bool hasInstance() { return instance.Get() != nullptr; }

  // The span views the manager's own storage; ApplySettings rebuilds that storage, so fetch the
  // span anew for each use.
  static std::span<IInteractionResult*> InteractionResultBuffer() { return Get().InteractionResultBuffer(); }
  static std::span<ThudraMaterialComposition> MaterialCompositionBuffer() { return Get().MaterialCompositionBuffer(); }
  static bool UseMaterialMapping() { return Get().UseMaterialMapping(); }
  static void SetUseMaterialMapping(bool use) { Get().SetUseMaterialMapping(use); }

  // Checking does not count: the caller asks first and then increments. With a limit of 2, counts
  // 0, 1 and 2 pass and the fourth request in a step is refused.
  static bool HasReachedPhysicsInteractionsLimit() { return Get().HasReachedPhysicsInteractionsLimit(); }
  static void IncrementPhysicsInteractionsLimit() { Get().IncrementPhysicsInteractionsLimit(); }
  // Compares the active count with the slot count, so a manager set up with 0 slots reports the
  // limit as reached from the start.
  static bool HasReachedContinuousInteractionLimit() { return Get().HasReachedContinuousInteractionLimit(); }
  static bool HasActiveContinuousInteractionWithKey(int64_t key) { return Get().HasActiveContinuousInteractionWithKey(key); }
  // Hands the result over to the manager, which stores it or disposes of it; do not use it after
  // the call.
  static void AddOrUpdateContinuousInteractionResult(IThudraObject* thudraObject, IContinuousInteractionResult& result) {
    Get().AddOrUpdateContinuousInteractionResult(thudraObject, result);
  }
  static ClassPool& CreateInteractionResultPool(std::string_view key) { return Get().CreateInteractionResultPool(key); }
  // Returns true in every case, because a missing pool is created on first request.
  template <class T>
  static bool TryGetInteractionResultFromPool(std::string_view key, T*& obj) {
    return Get().TryGetInteractionResultFromPool<T>(key, obj);
  }
  static bool TryGetThudraMaterialFromMapping(const engine::Collider* collider, IThudraMaterial*& material) {
    return Get().TryGetThudraMaterialFromMapping(collider, material);
  }
  static bool TryGetThudraMaterialFromMapping(const engine::Collider2D* collider, IThudraMaterial*& material) {
    return Get().TryGetThudraMaterialFromMapping(collider, material);
  }
  // On false, material is set to null, so a value held there before the call is lost.
  static bool TryGetThudraMaterialFromMapping(int32_t physicsMaterialInstanceId, IThudraMaterial*& material) {
    return Get().TryGetThudraMaterialFromMapping(physicsMaterialInstanceId, material);
  }

  // Without an object, or when it has no primary material at the point, nothing happens.
  static void ProcessInteraction(const IInteractionData& interactionData, IThudraObject* thudraObject);
  // The caller has already chosen the material here, so no lookup or null check is made and
  // thudraObject is passed on as it is.
  static void ProcessInteraction(const IInteractionData& interactionData, IThudraMaterial& material,
                                 IThudraObject* thudraObject) {
    Get().ProcessInteraction(interactionData, material, thudraObject);
  }
  static void ProcessContinuousInteraction(const IInteractionData& interactionData, IThudraObject* thudraObject);
  static void ProcessContinuousInteraction(const IInteractionData& interactionData, IThudraMaterial& material,
                                           IThudraObject* thudraObject) {
    Get().ProcessContinuousInteraction(interactionData, material, thudraObject);
  }

 private:
  // The dereference relies on GetInstance(true) storing a newly created manager before it returns.
  static ThudraManager& Get() { return *GetInstance(true); }
  static engine::Handle<ThudraManager> instance;
};

}  // namespace bonebox
