/*
 * Positions active children by walking them in sibling order and giving each a top-left offset and
 * size through Place. Rows and columns advance by each child's own size, while the grid derives
 * column and row from a running index. Both measure the group's current rectangle first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class F>
void LayoutGroup::ForEachChild(F fn) const {
  for (Transform* child : transform().children()) {
    // Skipped children take no cell and leave no gap.
    if (!child->gameObject().activeSelf()) continue;
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) fn(*rt);
  }
}

// Layout y grows downwards, UI y upwards, hence the negation. The pivot shifts the position: a
// 100x40 child at (10, 20) with a centred pivot gets (60, -40).
void LayoutGroup::Place(RectTransform& child, float x, float y, const Vector2& size) {
  child.SetAnchors(Vector2(0, 1), Vector2(0, 1));
  child.SetSizeDelta(size);
  const Vector2 pivot = child.pivot();
  child.SetAnchoredPosition(Vector2(x + size.x * pivot.x, -(y + size.y * (1 - pivot.y))));
}

void HorizontalOrVerticalLayoutGroup::Arrange(bool horizontal) {
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  const Vector2 inner = self->rect().size() - Vector2(_padding.left + _padding.right, _padding.top + _padding.bottom);
  float along = 0;
  ForEachChild([&](RectTransform& child) {
    Vector2 size = child.rect().size();
    // Overrides only the size across the direction of travel.
    if (_controlChildSize) (horizontal ? size.y : size.x) = horizontal ? inner.y : inner.x;
    if (horizontal) Place(child, _padding.left + along, _padding.top, size);
    else Place(child, _padding.left, _padding.top + along, size);
    along += (horizontal ? size.x : size.y) + _spacing;
  });
}

void GridLayoutGroup::ApplyLayout() {
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!self) return;
  int columns = _constraintCount;
  if (_constraint == Constraint::Flexible) {
    const float width = self->rect().width - _padding.left - _padding.right;
    // The last column needs no gap, so one spacing is added: width 320, cells 100, spacing 10 give
    // 330 / 110 = 3. The small bias absorbs rounding just below a whole number, and the minimum of
    // 1 keeps the division below valid.
    columns = std::max(1, static_cast<int>(std::floor((width + _spacing.x) / (_cellSize.x + _spacing.x) + 1e-4f)));
  }
  int index = 0;
  ForEachChild([&](RectTransform& child) {
    const int column = index % columns, row = index / columns;
    Place(child, _padding.left + static_cast<float>(column) * (_cellSize.x + _spacing.x),
          _padding.top + static_cast<float>(row) * (_cellSize.y + _spacing.y), _cellSize);
    ++index;
  });
  if (!_fitHeight) return;
  // Rounds up: 7 children in 3 columns make 3 rows. No children make 0, leaving only the padding.
  const int rows = (index + columns - 1) / columns;
  const float height = _padding.top + _padding.bottom + static_cast<float>(rows) * _cellSize.y +
                       static_cast<float>(std::max(rows - 1, 0)) * _spacing.y;
  self->SetSize(Vector2(self->rect().width, height));
}

}  // namespace engine
