#include "game/characters/Skin.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

bool Skin::IsActive() const {
  engine::RendererComponent* renderer = _renderer.Get();
  return renderer && renderer->enabled();
}

void Skin::Activate() {
  if (engine::RendererComponent* renderer = _renderer.Get()) {
    if (!_materials.empty()) renderer->SetMaterialRefs(_materials);
    renderer->SetEnabled(true);
  }
  if (engine::GameObject* other = _other.Get()) other->SetActive(true);
}

void Skin::Deactivate() {
  if (engine::RendererComponent* renderer = _renderer.Get()) renderer->SetEnabled(false);
  if (engine::GameObject* other = _other.Get()) other->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(Skin, "bonebox.Skin")

}  // namespace bonebox
