#include "game/meta/menus/AdaptiveGridCellSize.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/RectTransform.h"

namespace bonebox {

void AdaptiveGridCellSize::UpdateCellSize() {
  if (!gameObject().activeInHierarchy()) return;  // a sequence needs a live host; OnEnable runs it later
  _resizing = StartSequence(ResizeAtEndOfFrame());
}

engine::Sequence AdaptiveGridCellSize::ResizeAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  Resize();
}

// A zero or negative divisor from a template would give no cells at all: such a grid keeps its size.
void AdaptiveGridCellSize::Resize() {
  engine::GridLayoutGroup* grid = _container.Get();
  if (!grid || _width <= 0.0f || _height <= 0.0f) return;
  auto* rect = grid->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float width = rect->rect().width;
  if (width <= 0.0f) return;
  grid->SetCellSize({width / _width, width / _height});
}

ENGINE_REGISTER_COMPONENT(AdaptiveGridCellSize, "bonebox.AdaptiveGridCellSize")

}  // namespace bonebox
