/*
 * Maps spin speed to a texture index, which decides both the disc's picture and whether blades or
 * discs are visible.
 */
#include "game/vehicles/helicopter/HeliRotorBlur.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/serialization/Registration.h"

namespace bonebox::Skyvex {

void HeliRotorBlur::Awake() {
  engine::GameObject* blur = _blurGeo.Get();
  if (!blur || !_blurMat) return;
  // The disc shares the material that UpdateRotor retextures, so later texture changes show on it.
  if (auto* renderer = blur->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(_blurMat.get());
}

int HeliRotorBlur::TextureIndex(float dps) const {
  const int n = static_cast<int>(_blurTextures.size());
  if (n == 0) return -1;
  const float f = _maxDPS == 0 ? 0.0f : std::clamp(dps / _maxDPS, 0.0f, 1.0f);
  // With 5 textures and a maximum of 5400, 2700 gives floor(2.5) = 2. At full speed the floor
  // equals n, so the clamp brings it back to the last texture.
  return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(n))), 0, n - 1);
}

void HeliRotorBlur::UpdateRotor(float dps, InputController&) {
  const int index = TextureIndex(dps);
  if (_blurMat && index >= 0) _blurMat->SetMainTexture(_blurTextures[static_cast<size_t>(index)].get());
  // Without blades the discs are left as they are too.
  if (_blades.empty()) return;
  // The index -1 also passes, so blades stay shown without textures, as they do with one or two.
  const bool bladesShown = index <= 1;
  for (auto& blade : _blades)
    if (engine::GameObject* b = blade.Get()) b->SetActive(bladesShown);
  if (engine::GameObject* blur = _blurGeo.Get()) blur->SetActive(!bladesShown);
  if (engine::GameObject* blur = _doubleSideBlurGeo.Get()) blur->SetActive(!bladesShown);
}

ENGINE_REGISTER_COMPONENT(HeliRotorBlur, "bonebox.Skyvex.HeliRotorBlur")

}  // namespace bonebox::Skyvex
