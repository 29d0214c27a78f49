/*
 * Spawns the menu character and keeps its skin equal to the one saved as selected. Awake
 * instantiates the template and finds its ChangeSkin; OnEnable applies the saved skin and
 * subscribes to saved-data changes, each of which hides the current look and applies the selected
 * one. Without a ChangeSkin the id is still recorded but nothing is shown.
 */
#include "game/meta/wardrobe/PlayerSkinPresentor.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/characters/ChangeSkin.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void PlayerSkinPresentor::Awake() {
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error;
  const engine::Template* source = store ? store->Load<engine::Template>(character, &error) : nullptr;
  if (!source) {
    engine::log::Error("[SKINS] The menu character \"" + character + "\" could not be loaded: " + error);
    return;
  }
  engine::InstantiateOptions options;
  options.position = transform().position();
  options.rotation = transform().rotation();
  engine::GameObject* root = engine::Instantiate(*source, options);
  if (!root) return;  // Instantiate said why
  _skins = root->GetComponentInChildren<ChangeSkin>(true);
  auto* entity = root->GetComponent<InteractableObject>();
  if (auto* controller = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr)
    if (auto* puppet = controller->PuppetRig()) puppet->Teleport(transform().position(), transform().rotation(), false);
}

void PlayerSkinPresentor::OnEnable() {
  DisableSkin(_curentSkinID);
  if (!_persistanceDataService) return;
  // Reading the selection here also picks up a change made while this component was disabled and
  // unsubscribed.
  ApplySkinByID(_persistanceDataService->GetSelectedPlayerSkin());
  _changed = engine::ScopedSubscription<>(_persistanceDataService->PersistanceDataChanged,
                                          [this] { PersistanceDataChanged(); });
}

void PlayerSkinPresentor::OnDisable() {
  _changed.Reset();
}

void PlayerSkinPresentor::PersistanceDataChanged() {
  DisableSkin(_curentSkinID);
  // Needs no null check: the subscription exists only when OnEnable found the service.
  ApplySkinByID(_persistanceDataService->GetSelectedPlayerSkin());
}

void PlayerSkinPresentor::DisableSkin(SkinID id) {
  ChangeSkin* skins = _skins.Get();
  // Refuses an id other than the current one, so a stale request does not hide the current look.
  if (id != _curentSkinID || !skins || !skins->Appearance()) return;
  skins->Appearance()->Hide();
}

void PlayerSkinPresentor::ApplySkinByID(SkinID id) {
  // Recorded before the early returns, so DisableSkin and CurentSkinID use the requested id even
  // if no kit is found.
  _curentSkinID = id;
  ChangeSkin* skins = _skins.Get();
  if (!skins) return;
  if (!skins->SetSkinByNumber(id)) return;  // no kit for it: the log says so
  if (CharacterAppearance* appearance = skins->Appearance()) appearance->Show();
}

ENGINE_REGISTER_COMPONENT(PlayerSkinPresentor, "bonebox.PlayerSkinPresentor")

}  // namespace bonebox
