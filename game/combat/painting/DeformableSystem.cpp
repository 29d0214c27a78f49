/*
 * Hands out the paint textures of body and clothes, switching a paintable on at its first request.
 * SetPaintables only stores the targets and activates nothing.
 */
#include "game/combat/painting/DeformableSystem.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void DeformableSystem::SetPaintables(engine::Paintable* body, int bodyTexture, engine::Paintable* clothes,
                                     int clothesTexture) {
  _bodyPaintable = body;
  _bodyPaintTexture = bodyTexture;
  _clothesPaintable = clothes;
  _clothesPaintTexture = clothesTexture;
}

engine::PaintTexture* DeformableSystem::TextureOf(engine::Paintable* paintable, int index) {
  if (!paintable) return nullptr;
  // Blocking stops only the activation; the texture is still looked up and returned as the
  // paintable gives it.
  if (!_blocked && !paintable->isActive()) paintable->Activate();
  return paintable->GetTexture(index);
}

void DeformableSystem::Block() {
  // Nothing in this class clears the flag again.
  _blocked = true;
  if (engine::Paintable* body = _bodyPaintable.Get()) body->Deactivate();
  if (engine::Paintable* clothes = _clothesPaintable.Get()) clothes->Deactivate();
}

ENGINE_REGISTER_COMPONENT(DeformableSystem, "bonebox.DeformableSystem")

}  // namespace bonebox
