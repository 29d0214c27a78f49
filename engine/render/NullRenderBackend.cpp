/*
 * Turns each camera call into plain data: one pass record, then one draw record per item, opaque
 * before transparent. Draws of successive cameras share one list and are told apart by their
 * camera pointer. Apart from this per-frame record it remembers the last solid clear colour of
 * each target, which read-back uses as its fill.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

#include "engine/render/BonePalette.h"
#include "engine/render/DecalPool.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The remembered clear colours and the running counters stay, so read-back still has its colour
// after a new frame begins.
void NullRenderBackend::BeginFrame() {
  passes.clear();
  draws.clear();
}

void NullRenderBackend::DrawCamera(const CameraPass& pass, const LightingState& lighting, const FrameLists& lists) {
  RecordedPass record;
  record.camera = pass.camera;
  record.target = pass.target;
  record.viewport = pass.viewport;
  record.clearColor = pass.clearColor;
  record.clearFlags = pass.clearFlags;
  record.lighting = lighting;
  record.globalKeywords = pass.globalKeywords;
  record.antiAliasing = pass.target ? pass.target->antiAliasing() : 1;
  record.lineCount = static_cast<int>(lists.lines.size());
  for (const ParticleItem& p : lists.particles) record.particleCount += static_cast<int>(p.particles.size());
  for (const Decal& d : lists.decals) record.decalCount += d.active ? 1 : 0;
  passes.push_back(record);

  for (const auto* list : {&lists.opaque, &lists.transparent}) {
    for (const DrawItem& item : *list) {
      RecordedDraw& draw = draws.emplace_back();
      draw.camera = pass.camera;
      draw.mesh = item.mesh;
      draw.submesh = item.submesh;
      draw.material = item.material;
      draw.shader = item.material ? item.material->shader() : "lit";
      draw.overlay = item.overlay;
      draw.transparent = list == &lists.transparent;
      draw.variant = item.variant;
      draw.model = item.model;
      // Copied, so the record keeps this call's pose if the palette changes later.
      if (item.bones) draw.bonePalette.assign(item.bones->matrices().begin(), item.bones->matrices().end());
    }
  }

  // Other clear flags leave the remembered colour alone. Each target has one entry, null being the
  // screen, so a later clear replaces the earlier colour.
  if (pass.clearFlags == CameraClearFlags::SolidColor) {
    auto it = std::find_if(_lastClear.begin(), _lastClear.end(), [&](const Cleared& c) { return c.target == pass.target; });
    if (it == _lastClear.end()) _lastClear.push_back({pass.target, pass.clearColor});
    else it->color = pass.clearColor;
  }
}

uint64_t NullRenderBackend::TextureHandle(const Texture2D& texture) { return texture.GetInstanceID(); }

Result<PixelImage> NullRenderBackend::ReadPixels(const RenderTexture* target, int channels) {
  if (channels != 3 && channels != 4) return Error{"read-back needs 3 or 4 channels"};
  PixelImage image;
  image.width = target ? target->width() : Screen::width();
  image.height = target ? target->height() : Screen::height();
  image.channels = channels;
  // Stays black for a target that has had no solid clear.
  Color fill = Color::black;
  for (const Cleared& c : _lastClear)
    if (c.target == target) fill = c.color;
  const Color32 c = Color32::FromColor(fill);
  const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * channels);
  // Channels repeat along the array: with 3 channels, index 4 gives 4 % 3 = 1, green, and alpha is
  // left out.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = rgba[i % static_cast<size_t>(channels)];
  return image;
}

}  // namespace engine
