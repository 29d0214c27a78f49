/*
 * Shows, hides and paints one part of a look. The renderer's enabled flag doubles as the part's
 * shown state, so no separate flag can drift from it, and painting consults it before stamping.
 */
#include "game/characters/Skin.h"

#include <algorithm>

#include "engine/serialization/Registration.h"

namespace bonebox {

bool Skin::IsActive() const {
  engine::RendererComponent* renderer = _renderer.Get();
  return renderer && renderer->enabled();
}

void Skin::Activate() {
  if (engine::RendererComponent* renderer = _renderer.Get()) {
    // Materials go on before the renderer is enabled, so the part doesn't appear in whatever it
    // wore before.
    if (!_materials.empty()) renderer->SetMaterialRefs(_materials);
    renderer->SetEnabled(true);
  }
  if (engine::GameObject* other = _other.Get()) other->SetActive(true);
}

void Skin::Deactivate() {
  if (engine::Paintable* paintable = _paintable.Get()) paintable->Deactivate();
  if (engine::RendererComponent* renderer = _renderer.Get()) renderer->SetEnabled(false);
  if (engine::GameObject* other = _other.Get()) other->SetActive(false);
}

bool Skin::Covers(int32_t bodyPart) const {
  return std::find(_bodyParts.begin(), _bodyParts.end(), bodyPart) != _bodyParts.end();
}

void Skin::SetPaint(engine::Paintable* paintable, int texture, std::vector<int32_t> bodyParts) {
  _paintable = paintable;
  _paintableTexture = texture;
  _bodyParts = std::move(bodyParts);
}

void Skin::Paint(const PaintData& data) {
  engine::Paintable* paintable = _paintable.Get();
  // A part without a renderer counts as inactive, so it takes no paint even when a paintable is
  // set.
  if (!paintable || !IsActive()) return;
  StampPaintData(*paintable, _paintableTexture, data);
}

ENGINE_REGISTER_COMPONENT(Skin, "bonebox.Skin")

}  // namespace bonebox
