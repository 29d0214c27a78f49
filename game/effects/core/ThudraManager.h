#pragma once
// The one owner of the effects library's shared state: the result and composition buffers, the
// slots of continuous interactions, the per-step interaction count and its limit, the physic
// material map and the pools of result objects. Its per-step work runs at the start of every
// physics step, before that step's contact callbacks renew the continuous results.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/effects/core/ClassPool.h"
#include "game/effects/core/ContinuousKeySet.h"
#include "game/effects/core/InteractionResult.h"
#include "game/effects/core/ThudraManagerSettings.h"
#include "game/effects/core/ThudraMaterialComposition.h"

namespace engine {
class Collider;
class Collider2D;
}  // namespace engine

namespace bonebox {

class IThudraMaterial;
class IThudraObject;
class IInteractionData;

class ThudraManager : public engine::Component {
 public:
  ThudraManager();
  ~ThudraManager() override;

  // Replaces the settings and rebuilds the buffers (before first use, or between uses).
  void ApplySettings(const ThudraManagerValues& values);
  const ThudraManagerValues& Settings() const { return _values; }

  std::span<IInteractionResult*> InteractionResultBuffer() { return _interactionResultBuffer; }
  std::span<ThudraMaterialComposition> MaterialCompositionBuffer() { return _materialCompositionBuffer; }
  bool UseMaterialMapping() const { return _values._usePhysicMaterialMapping; }
  void SetUseMaterialMapping(bool use) { _values._usePhysicMaterialMapping = use; }

  // Asked before counting: with a limit of N, N + 1 interactions pass in a step.
  bool HasReachedPhysicsInteractionsLimit() const {
    return _values._physicsInteractionsLimit > 0 && _values._physicsInteractionsLimit < physicsInteractionsCounter;
  }
  void IncrementPhysicsInteractionsLimit() { ++physicsInteractionsCounter; }
  int PhysicsInteractionsCounter() const { return physicsInteractionsCounter; }
  bool HasReachedContinuousInteractionLimit() const {
    return currentActiveContinuousInteractionCount >= _values._activeContinuousInteractions;
  }
  bool HasActiveContinuousInteractionWithKey(int64_t key) const { return activeContinuousInteractionKeys.Contains(key); }
  int ActiveContinuousInteractionCount() const { return currentActiveContinuousInteractionCount; }
  void AddOrUpdateContinuousInteractionResult(IThudraObject* thudraObject, IContinuousInteractionResult& result);

  ClassPool& CreateInteractionResultPool(std::string_view key);
  template <class T>
  bool TryGetInteractionResultFromPool(std::string_view key, T*& obj) {
    obj = CreateInteractionResultPool(key).GetObject<T>();
    return true;
  }

  // A collider's shared physic material (3D) or physics material (2D) mapped to a library
  // material; false when mapping is off or the collider has no mapped material.
  bool TryGetThudraMaterialFromMapping(const engine::Collider* collider, IThudraMaterial*& material) const;
  bool TryGetThudraMaterialFromMapping(const engine::Collider2D* collider, IThudraMaterial*& material) const;
  bool TryGetThudraMaterialFromMapping(int32_t physicsMaterialInstanceId, IThudraMaterial*& material) const;

  // Collects the material's results and processes each (one-shot interactions).
  void ProcessInteraction(const IInteractionData& interactionData, IThudraMaterial& material, IThudraObject* thudraObject);
  // The same collection; continuous results go to the slots, any other is processed at once.
  void ProcessContinuousInteraction(const IInteractionData& interactionData, IThudraMaterial& material,
                                    IThudraObject* thudraObject);

  // The per-step work: the counter restarts and every held result is renewed or released.
  void PhysicsStep();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("settings", &ThudraManager::_values);
  }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };

  void Initialize();
  // The buffer for a collection at the current nesting depth: an effect's event may play another
  // interaction while the outer one is still processing its results.
  std::span<IInteractionResult*> AcquireBuffer();
  void ReleaseBuffer() { --_processingDepth; }

  ThudraManagerValues _values;
  std::unordered_map<int32_t, IThudraMaterial*> materialMapDictionary;
  std::unordered_map<std::string, std::unique_ptr<ClassPool>, StringHash, std::equal_to<>> interactionResultPools;
  int physicsInteractionsCounter = 0;
  std::vector<IContinuousInteractionResult*> activeContinuousInteractionResults;
  ContinuousKeySet activeContinuousInteractionKeys;
  int currentActiveContinuousInteractionCount = 0;
  std::vector<IInteractionResult*> _interactionResultBuffer;
  std::vector<ThudraMaterialComposition> _materialCompositionBuffer;
  std::vector<std::vector<IInteractionResult*>> _nestedBuffers;
  int _processingDepth = 0;
  uint64_t _stepCallback = 0;
  bool _initialized = false;
};

}  // namespace bonebox
