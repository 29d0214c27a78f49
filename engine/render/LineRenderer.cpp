/*
 * Keeps a line in the current render registry while it is enabled, and guards its point list: the
 * count must be raised before a new index can be set.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/RenderRegistry.h"
#include "engine/serialization/Registration.h"

namespace engine {

void LineRenderer::OnEnable() { RenderRegistry::Add(RenderRegistry::Current().lines, this); }
void LineRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::Current().lines, this); }

void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    // With 3 points, index 3 is refused and the warning names the range 0..2.
    log::Warningf("LineRenderer '{}': position index {} is outside 0..{}", gameObject().name(), index,
                  positionCount() - 1);
    return;
  }
  _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // A bad index reads as the origin, with no warning.
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return _positions[static_cast<size_t>(index)];
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::LineRenderer, "engine.LineRenderer")
