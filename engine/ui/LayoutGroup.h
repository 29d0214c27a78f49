#pragma once
// Places the active children of an element: in a row, in a column, or in a grid of cells. The
// children are anchored to the top left of the group; the event system lays out every canvas
// once a frame (before pointers are handled and before drawing), and `Canvas` users can force it.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("left", &RectOffset::left);
    f.Field("right", &RectOffset::right);
    f.Field("top", &RectOffset::top);
    f.Field("bottom", &RectOffset::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  const RectOffset& padding() const { return _padding; }
  void SetPadding(const RectOffset& p) { _padding = p; }
  virtual void ApplyLayout() = 0;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("padding", &LayoutGroup::_padding);
  }

 protected:
  // The active children with a RectTransform, in sibling order.
  template <class F>
  void ForEachChild(F fn) const;
  // Anchors `child` at the top left of this group with its top-left corner at (x, -y) and `size`.
  static void Place(RectTransform& child, float x, float y, const Vector2& size);

  RectOffset _padding;
};

// A row (horizontal) or a column (vertical) with `spacing` between children. With
// `controlChildSize`, children fill the group across the row or column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return _spacing; }
  void SetSpacing(float s) { _spacing = s; }
  bool controlChildSize() const { return _controlChildSize; }
  void SetControlChildSize(bool v) { _controlChildSize = v; }

  template <class L>
  static void DeclareFields(L& f) {
    LayoutGroup::DeclareFields(f);
    f.Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing);
    f.Field("controlChildSize", &HorizontalOrVerticalLayoutGroup::_controlChildSize);
  }

 protected:
  void Arrange(bool horizontal);
  float _spacing = 0;
  bool _controlChildSize = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void ApplyLayout() override { Arrange(true); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void ApplyLayout() override { Arrange(false); }
};

// Cells of `cellSize`, left to right then top to bottom. With a fixed column count the rows wrap
// after that many; otherwise as many columns as fit the group's width. With `fitHeight` the
// group grows or shrinks to the height of its rows, as the content of a scroll view must.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount };

  const Vector2& cellSize() const { return _cellSize; }
  void SetCellSize(const Vector2& size) { _cellSize = size; }
  const Vector2& spacing() const { return _spacing; }
  void SetSpacing(const Vector2& s) { _spacing = s; }
  void SetConstraint(Constraint c, int count = 1) {
    _constraint = c;
    _constraintCount = count < 1 ? 1 : count;
  }
  bool fitHeight() const { return _fitHeight; }
  void SetFitHeight(bool fit) { _fitHeight = fit; }
  void ApplyLayout() override;

  template <class L>
  static void DeclareFields(L& f) {
    LayoutGroup::DeclareFields(f);
    f.Field("cellSize", &GridLayoutGroup::_cellSize);
    f.Field("spacing", &GridLayoutGroup::_spacing);
    f.Field("constraint", &GridLayoutGroup::_constraint);
    f.Field("constraintCount", &GridLayoutGroup::_constraintCount);
    f.Field("fitHeight", &GridLayoutGroup::_fitHeight);
  }

 private:
  Vector2 _cellSize{100};
  Vector2 _spacing{0};
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 1;
  bool _fitHeight = false;
};

}  // namespace engine
