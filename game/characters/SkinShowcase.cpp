/*
 * Spawns one copy of the same character template per skin number, laid out in centred rows, and
 * later logs how many are balanced. Start loads the template, places each copy, dresses it and
 * keeps a handle to its controller; Update waits out the delay and counts through those handles
 * once.
 */
#include "game/characters/SkinShowcase.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/characters/ChangeSkin.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

namespace {
// Holds only while BonnieTheBunny has the highest number and the numbers run from 0 without gaps,
// since the loop casts each index to a SkinID.
constexpr int kSkinCount = static_cast<int>(SkinID::BonnieTheBunny) + 1;
}

void SkinShowcase::Start() {
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error;
  const engine::Template* source = store ? store->Load<engine::Template>(character, &error) : nullptr;
  if (!source) {
    engine::log::Error("[SKINS] The showcase's character \"" + character + "\" could not be loaded: " + error);
    return;
  }
  // At least one column, because the row and column sums below divide by it.
  const int columns = std::max(perRow, 1);
  for (int id = 0; id < kSkinCount; ++id) {
    const int row = id / columns;
    const int inRow = std::min(columns, kSkinCount - row * columns);
    // Centres each row on this object, a short last row included. With 9 in a row and a spacing of
    // 1.1, the first stands at (0 - 4) * 1.1 = -4.4 and the last at 4.4; a row of 2 stands at
    // -0.55 and 0.55.
    const float x = (static_cast<float>(id % columns) - 0.5f * static_cast<float>(inRow - 1)) * spacing;
    const engine::Vector3 position = transform().position() + engine::Vector3(x, 0, -row * rowSpacing);
    const engine::Quaternion rotation = transform().rotation();
    engine::InstantiateOptions options;
    options.position = position;
    options.rotation = rotation;
    engine::GameObject* root = engine::Instantiate(*source, options);
    if (!root) continue;  // Instantiate said why
    auto* entity = root->GetComponent<InteractableObject>();
    auto* controller = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
    if (!controller) continue;
    if (auto* changer = root->GetComponentInChildren<ChangeSkin>(true)) changer->SetSkinByNumber(static_cast<SkinID>(id));
    if (auto* puppet = controller->PuppetRig()) puppet->Teleport(position, rotation, false);
    _characters.emplace_back(controller);
  }
  engine::log::Info("[SKINS] Showcase: " + std::to_string(_characters.size()) + " characters, one per skin");
}

void SkinShowcase::Update() {
  if (_reported) return;
  _age += engine::Time::deltaTime();
  if (_age < reportAfter) return;
  _reported = true;
  int standing = 0;
  // A character destroyed in the meantime leaves an empty handle: it isn't counted as standing but
  // stays in the total.
  for (const auto& c : _characters)
    if (c.Get() && c->IsBalanced()) ++standing;
  engine::log::Info("[SKINS] Skins standing: " + std::to_string(standing) + " of " + std::to_string(_characters.size()));
}

ENGINE_REGISTER_COMPONENT(SkinShowcase, "bonebox.SkinShowcase")

}  // namespace bonebox
