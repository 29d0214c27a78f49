/*
 * Finds or creates the active manager and routes object-based interactions to it. A created
 * manager takes the settings asset if the content has one, and is then stored as the active
 * instance. The two Process methods first ask the object for its material at the contact point and
 * give up quietly without one.
 */
#include "game/effects/core/ThudraManagerInstance.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/ThudraMaterial.h"

namespace bonebox {

engine::Handle<ThudraManager> ThudraManagerInstance::instance;

// With createIfNull false this can return null.
ThudraManager* ThudraManagerInstance::GetInstance(bool createIfNull) {
  if (createIfNull && !hasInstance()) {
    engine::GameObject* holder = engine::Engine::Current().CreateGameObject("Thudra Manager");
    ThudraManager* created = holder->AddComponent<ThudraManager>();
    // The game's settings asset, when the content has one; the defaults otherwise.
    if (engine::AssetStore* store = engine::AssetStore::Current();
        store && !store->ResolvePath(ThudraManagerSettings::kAddress, {".json"}).empty()) {
      // If loading fails, the manager keeps the values it was created with.
      if (auto* settings = store->Load<ThudraManagerSettings>(ThudraManagerSettings::kAddress))
        created->ApplySettings(settings->values);
    }
    // Awake registers the manager only when _setAsActiveInstance is true; assigning here as well
    // makes sure Get() has a manager to dereference.
    instance = created;
  }
  return instance.Get();
}

void ThudraManagerInstance::SetInstance(ThudraManager* inst) { instance = inst; }

void ThudraManagerInstance::ClearInstance(ThudraManager* inst) {
  // Clears only its own registration, so destroying an old manager leaves a newer active one in
  // place.
  if (instance.GetUnchecked() == inst) instance = nullptr;
}

void ThudraManagerInstance::ProcessInteraction(const IInteractionData& interactionData, IThudraObject* thudraObject) {
  if (!thudraObject) return;
  IThudraMaterial* material = thudraObject->GetPrimaryMaterial(interactionData.GetPoint());
  if (!material) return;
  // Get() comes after the early returns, so a call without an object or material does not create a
  // manager here.
  Get().ProcessInteraction(interactionData, *material, thudraObject);
}

void ThudraManagerInstance::ProcessContinuousInteraction(const IInteractionData& interactionData,
                                                         IThudraObject* thudraObject) {
  if (!thudraObject) return;
  IThudraMaterial* material = thudraObject->GetPrimaryMaterial(interactionData.GetPoint());
  if (!material) return;
  Get().ProcessContinuousInteraction(interactionData, *material, thudraObject);
}

}  // namespace bonebox
