/*
 * Runs the effects library's shared state from setup to teardown. An interaction borrows a result
 * buffer, lets the material fill it, and then processes each result; continuous results go into a
 * fixed set of slots instead. In those slots a result is renewed by key while contacts keep
 * reporting it, and PhysicsStep releases it once it is no longer alive. The slots, the key set and
 * the active count describe the same thing and must change together. Initialize must have run
 * before buffers, slots or the material map are of use.
 */
#include "game/effects/core/ThudraManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/core/ThudraMaterial.h"

namespace bonebox {
namespace {

// Sizes come from scene and settings files: a negative one is refused, not allocated.
int32_t ValidSize(int32_t value, int32_t fallback, const char* what) {
  // Zero is accepted and gives an empty buffer or no slots; -1 for the result buffer would log an
  // error and become 8.
  if (value >= 0) return value;
  engine::log::Error(std::string("[THUDRA] Manager setting \"") + what + "\" is " + std::to_string(value) +
                     "; it must not be negative, using " + std::to_string(fallback) + ".");
  return fallback;
}

}  // namespace

ThudraManager::ThudraManager() = default;
ThudraManager::~ThudraManager() = default;

void ThudraManager::Awake() {
  // Registering replaces whichever manager was active before.
  if (_values._setAsActiveInstance) ThudraManagerInstance::SetInstance(this);
  if (_values._dontDestroyOnLoad) engine::Engine::Current().DontDestroyOnLoad(&gameObject());
  Initialize();
}

void ThudraManager::ApplySettings(const ThudraManagerValues& values) {
  // Held results belong to the old slots: end them before the slots are rebuilt.
  for (IContinuousInteractionResult*& held : activeContinuousInteractionResults)
    if (held) held->Dispose();
  // The values must be in place before Initialize, which reads the sizes and mappings from them
  // and writes the checked sizes back.
  _values = values;
  Initialize();
}

// Rebuilds the buffers, slots, keys, count and material map from _values, but leaves the result
// pools alone. The assign calls may move the storage, so a span handed out earlier must not be
// used afterwards, nor may this run while results are being processed.
void ThudraManager::Initialize() {
  _values._interactionResultBufferSize = ValidSize(_values._interactionResultBufferSize, 8, "interactionResultBufferSize");
  _values._activeContinuousInteractions = ValidSize(_values._activeContinuousInteractions, 16, "activeContinuousInteractions");
  _values._materialCompositionBufferSize =
      ValidSize(_values._materialCompositionBufferSize, 8, "materialCompositionBufferSize");
  _interactionResultBuffer.assign(static_cast<size_t>(_values._interactionResultBufferSize), nullptr);
  _materialCompositionBuffer.assign(static_cast<size_t>(_values._materialCompositionBufferSize), {});
  // This drops the slot pointers without disposing of them, so ApplySettings has to dispose of
  // held results first.
  activeContinuousInteractionResults.assign(static_cast<size_t>(_values._activeContinuousInteractions), nullptr);
  activeContinuousInteractionKeys.Reset(_values._activeContinuousInteractions);
  currentActiveContinuousInteractionCount = 0;
  materialMapDictionary.clear();
  // The first mapping of a material wins; 3D and 2D materials are engine objects alike, so their
  // instance ids share one map.
  for (const ThudraPhysicMaterialMapping& mapping : _values._physicMaterialMap) {
    if (!mapping.PhysicMaterial) continue;
    materialMapDictionary.try_emplace(static_cast<int32_t>(mapping.PhysicMaterial->GetInstanceID()),
                                      mapping.ThudraMaterial.get());
  }
  // Runs after the 3D list, so on an equal id the 3D entry stays, because try_emplace leaves an
  // existing entry untouched.
  for (const ThudraPhysicsMaterial2DMapping& mapping : _values._physicsMaterial2DMap) {
    if (!mapping.PhysicsMaterial2D) continue;
    materialMapDictionary.try_emplace(static_cast<int32_t>(mapping.PhysicsMaterial2D->GetInstanceID()),
                                      mapping.ThudraMaterial.get());
  }
  _initialized = true;
}

void ThudraManager::OnEnable() {
  // The callback captures this, so it has to be removed before the manager goes away; OnDisable
  // does that with the stored handle.
  _stepCallback = engine::Engine::Current().AddPhaseCallback(engine::FramePhase::PhysicsPreStep, [this] { PhysicsStep(); },
                                                             -1000000);
}

void ThudraManager::OnDisable() {
  // TryCurrent allows for there being no running engine, in which case there is nothing to remove.
  // Setting the handle to 0 afterwards makes a second call harmless.
  if (engine::Engine* running = engine::Engine::TryCurrent(); running && _stepCallback) running->RemovePhaseCallback(_stepCallback);
  _stepCallback = 0;
}

void ThudraManager::OnDestroy() {
  // Stops looping effects that would otherwise play on with nobody to end them.
  for (IContinuousInteractionResult*& held : activeContinuousInteractionResults) {
    if (held) held->Dispose();
    held = nullptr;
  }
  currentActiveContinuousInteractionCount = 0;
  // Once the registration is gone, the next static access creates a new manager.
  ThudraManagerInstance::ClearInstance(this);
}

void ThudraManager::PhysicsStep() {
  // Restarting the count here gives each physics step its own allowance of interactions.
  physicsInteractionsCounter = 0;
  for (IContinuousInteractionResult*& held : activeContinuousInteractionResults) {
    if (!held) continue;
    if (held->IsAlive()) {
      held->PhysicsStep();
      continue;
    }
    // The key, the slot and the count are all cleared before Dispose, so code that Dispose sets
    // off sees the slot as free. The key is also read while the result is still intact.
    activeContinuousInteractionKeys.Remove(held->Key());
    IContinuousInteractionResult* released = held;
    held = nullptr;
    currentActiveContinuousInteractionCount =
        std::clamp(currentActiveContinuousInteractionCount - 1, 0, _values._activeContinuousInteractions);
    released->Dispose();
  }
}

// Takes over the result: it ends up in a slot, or it is disposed of after renewing a held one or
// finding no room. Callers must not use it afterwards.
void ThudraManager::AddOrUpdateContinuousInteractionResult(IThudraObject* thudraObject,
                                                           IContinuousInteractionResult& result) {
  const int64_t key = result.Key();
  // The key set spares a scan of the slots when the key is new.
  if (activeContinuousInteractionKeys.Contains(key)) {
    for (IContinuousInteractionResult* held : activeContinuousInteractionResults) {
      if (held && held->Key() == key) {
        // The held result carries on with what it takes from the new one, so the new one is
        // finished and must be disposed of.
        held->KeepAlive(result);
        result.Dispose();
        return;
      }
    }
  }
  for (IContinuousInteractionResult*& slot : activeContinuousInteractionResults) {
    if (slot) continue;
    // Slot, count and key are recorded before Process, so an interaction played from inside it
    // finds this one already held and does not take the same slot.
    slot = &result;
    ++currentActiveContinuousInteractionCount;
    activeContinuousInteractionKeys.Add(key);
    result.Process(thudraObject);
    return;
  }
  result.Dispose();
}

ClassPool& ThudraManager::CreateInteractionResultPool(std::string_view key) {
  // The transparent hash lets find take the string_view directly; a std::string is built only when
  // a pool is created. Each pool sits behind a unique_ptr, so the returned reference outlives a
  // rehash.
  if (auto it = interactionResultPools.find(key); it != interactionResultPools.end()) return *it->second;
  return *interactionResultPools.emplace(std::string(key), std::make_unique<ClassPool>()).first->second;
}

// A collider without a material reads id 0, which no material has (instance ids start at 1).
bool ThudraManager::TryGetThudraMaterialFromMapping(const engine::Collider* collider, IThudraMaterial*& material) const {
  return TryGetThudraMaterialFromMapping(PhysicMaterialIdOf(collider), material);
}

bool ThudraManager::TryGetThudraMaterialFromMapping(const engine::Collider2D* collider, IThudraMaterial*& material) const {
  return TryGetThudraMaterialFromMapping(PhysicMaterialIdOf(collider), material);
}

bool ThudraManager::TryGetThudraMaterialFromMapping(int32_t physicsMaterialInstanceId, IThudraMaterial*& material) const {
  // Cleared first, so every false return leaves the caller with null.
  material = nullptr;
  if (!_values._usePhysicMaterialMapping) return false;
  auto it = materialMapDictionary.find(physicsMaterialInstanceId);
  // A mapping may have been stored with a null library material; it counts as no mapping.
  if (it == materialMapDictionary.end() || !it->second) return false;
  material = it->second;
  return true;
}

std::span<IInteractionResult*> ThudraManager::AcquireBuffer() {
  // Depth 0 uses the shared buffer, depth 1 uses _nestedBuffers[0], depth 2 uses
  // _nestedBuffers[1]. Each call needs a matching ReleaseBuffer, or later interactions would be
  // treated as nested.
  const int depth = _processingDepth++;
  if (depth == 0) return _interactionResultBuffer;
  // Rare: an effect's listener played another interaction from inside a Process call.
  if (_nestedBuffers.size() < static_cast<size_t>(depth)) _nestedBuffers.resize(static_cast<size_t>(depth));
  // Growing the outer vector moves the inner ones but not their elements, so spans held by outer
  // calls stay valid.
  auto& nested = _nestedBuffers[static_cast<size_t>(depth - 1)];
  // A reused buffer keeps old pointers; callers read just the first n entries, which the current
  // collection has filled.
  nested.resize(_interactionResultBuffer.size(), nullptr);
  return nested;
}

void ThudraManager::ProcessInteraction(const IInteractionData& interactionData, IThudraMaterial& material,
                                       IThudraObject* thudraObject) {
  std::span<IInteractionResult*> buffer = AcquireBuffer();
  const int n = material.GetInteractionResultsNonAlloc(interactionData, buffer);
  // Process may re-enter this method through a listener, so the buffer is released only after the
  // loop.
  for (int i = 0; i < n; ++i) buffer[static_cast<size_t>(i)]->Process(thudraObject);
  ReleaseBuffer();
}

void ThudraManager::ProcessContinuousInteraction(const IInteractionData& interactionData, IThudraMaterial& material,
                                                 IThudraObject* thudraObject) {
  std::span<IInteractionResult*> buffer = AcquireBuffer();
  const int n = material.GetInteractionResultsNonAlloc(interactionData, buffer);
  for (int i = 0; i < n; ++i) {
    IInteractionResult* result = buffer[static_cast<size_t>(i)];
    // A material can return continuous and one-shot results together, so the choice is made for
    // each result.
    if (auto* continuous = dynamic_cast<IContinuousInteractionResult*>(result)) {
      AddOrUpdateContinuousInteractionResult(thudraObject, *continuous);
    } else {
      result->Process(thudraObject);
    }
  }
  ReleaseBuffer();
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraManager, "bonebox.ThudraManager")
ENGINE_REGISTER_ASSET(bonebox::ThudraManagerSettings, "bonebox.ThudraManagerSettings")
